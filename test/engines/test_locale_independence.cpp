#include "common/str.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"
#include "scan/all_modules.h"
#include "scan/scan.h"

#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>
#include <vector>

namespace {

// Puts the C locale back, as the host always runs in it.
struct LocaleGuard {
	~LocaleGuard() { std::setlocale(LC_ALL, "C"); }
};

// A locale whose single-byte case tables fold bytes from 0x80 up, if the
// system has one; else the C locale.
const char *latin1Locale() {
	for (const char *name : {"de_DE.ISO-8859-1", "de_DE.ISO8859-1", "en_US.ISO-8859-1", "en_US.ISO8859-1",
	                         "fr_FR.ISO-8859-1", "de_DE", "en_US"}) {
		if (std::setlocale(LC_ALL, name))
			return name;
	}
	return "C";
}

// Upper-cased names of the first row of every table matcher, with names
// holding bytes from 0x80 up in both encodings of an accented letter.
std::set<std::string> directoryNames(const Scan::ModuleList &modules) {
	std::set<std::string> names = {"\xC9T\xC9.DAT", "\xC3\x89t\xC3\xA9.dat", "CAF\xC3\x89.DAT"};
	for (const MetaEngineDetection *module : modules) {
		const auto *matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(module);
		const ADGameDescription *row = matcher ? matcher->firstRow() : nullptr;
		for (int i = 0; row && i < rowFileCount(*row); ++i) {
			std::string name = row->files[i].fileName;
			if (name.find('/') != std::string::npos)
				continue;
			for (char &c : name)
				c = Common::asciiUpper(c);
			names.insert(name);
		}
	}
	return names;
}

std::vector<std::string> answersOf(const Scan::DirectoryReport &report) {
	std::vector<std::string> answers = report.warnings;
	for (const DetectedGame &game : report.games) {
		std::string answer = game.engineId.std() + ":" + game.gameId.std() + "/" + game.extra.std() + " " +
		                     matchKindName(game.matchKind) + " " + game.preferredTarget.std();
		for (const auto &file : game.matchedFiles)
			answer += " " + file._key.std() + "=" + file._value.md5.std();
		answers.push_back(answer);
	}
	for (const Scan::ModuleError &error : report.errors)
		answers.push_back(error.engineId + ": " + error.message);
	return answers;
}

// Case folding is the host's own: what the modules find in a directory of
// upper-case names and names beyond ASCII is the same under any locale.
TEST(LocaleIndependence, DetectionAnswersTheSameUnderEveryLocale) {
	LocaleGuard guard;
	AllModules all;
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	for (const std::string &name : directoryNames(all.modules))
		tree.file(name, "contents of " + name);

	std::setlocale(LC_ALL, "C.UTF-8");
	const std::vector<std::string> underUtf8 = answersOf(Scan::scanListing(tree.root(), tree.listing(), all.modules));
	const char *other = latin1Locale();
	const std::vector<std::string> underOther = answersOf(Scan::scanListing(tree.root(), tree.listing(), all.modules));

	EXPECT_EQ(underUtf8, underOther) << "C.UTF-8 against " << other;
	// The upper-case names are found by the rows that write them in lower case.
	EXPECT_GT(underUtf8.size(), 10u);
}

// The host's folding leaves every byte outside ASCII as it is.
TEST(LocaleIndependence, FoldingTouchesAsciiLettersOnly) {
	LocaleGuard guard;
	for (const char *locale : {"C.UTF-8", latin1Locale()}) {
		std::setlocale(LC_ALL, locale);
		const Common::String name("\xC9t\xE9-AZ.Dat");
		EXPECT_EQ(name.lowercased(), "\xC9t\xE9-az.dat") << locale;
		EXPECT_EQ(name.uppercased(), "\xC9T\xE9-AZ.DAT") << locale;
		EXPECT_TRUE(name.equalsIgnoreCase("\xC9T\xE9-az.DAT")) << locale;
		EXPECT_FALSE(name.equalsIgnoreCase("\xE9t\xE9-az.dat")) << locale;
		EXPECT_EQ(Common::hashit_lower(name.c_str()), Common::hashit_lower("\xC9T\xE9-az.dat")) << locale;
	}
}

} // namespace
