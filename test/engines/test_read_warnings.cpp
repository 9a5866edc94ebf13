// A file that a table names, or that a module with its own detection opens,
// but that cannot be read is a warning of its directory, once however many
// modules and rows ask for it.
#include "tools/tarvex-detect/json-records.h"
#include "tools/tarvex-detect/scan-text.h"
#include "scan/scan.h"

#include "common/file.h"
#include "common/md5.h"
#include "common/temp_tree.h"
#include "common/unprivileged.h"
#include "engines/advancedDetector.h"
#include "common/warning_log.h"
#include "engines/stub_module.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

const std::string kContents = "alpha contents\n";

const PlainGameDescriptor kGameIds[] = {{"alphagame", "The Alpha Game"}, {nullptr, nullptr}};

class TableModule : public AdvancedMetaEngineDetection {
public:
	TableModule(const char *engineId, const ADGameDescription *table)
		: AdvancedMetaEngineDetection(table, sizeof(ADGameDescription), kGameIds), _engineId(engineId) {}
	const char *getName() const override { return _engineId; }
	const char *getEngineId() const override { return _engineId; }
	const char *getOriginalCopyright() const override { return ""; }

private:
	const char *_engineId;
};

// Opens "alpha.dat" itself, as the modules that read their own formats do:
// once by the node of its listing, once by its path.
class OwnReaderModule : public StubModule {
public:
	explicit OwnReaderModule(const std::string &directory) : StubModule("reader"), _directory(directory) {}
	DetectedGames detectGames(const Common::FSList &fslist) const override {
		for (const Common::FSNode &node : fslist) {
			Common::File file;
			if (node.getName() == "alpha.dat" && file.open(node))
				opened = true;
		}
		Common::File byPath;
		opened = byPath.open(Common::Path(_directory + "/alpha.dat")) || opened;
		return DetectedGames();
	}
	mutable bool opened = false;

private:
	std::string _directory;
};

ADGameDescription rowNaming(const char *extra, const char *md5) {
	ADGameDescription row = AD_TABLE_END_MARKER;
	row.gameId = "alphagame";
	row.extra = extra;
	row.files[0] = ADFileEntry{"alpha.dat", 0, md5, -1};
	row.language = Common::kLangEnglish;
	row.platform = Common::kPlatformDOS;
	return row;
}

// Runs `check` in a child without the privileges to read `locked` (a file
// or directory of the tree, mode 0 meanwhile); skips when running as root and
// the privileges of user 65534 cannot be taken.
void checkWithoutReadAccess(const TempTree &tree, const std::string &locked, const std::function<int()> &check) {
	ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
	ASSERT_EQ(::chmod(tree.path(locked).c_str(), 0), 0);
	const int status = runUnprivileged(check);
	::chmod(tree.path(locked).c_str(), 0755);
	if (status == kCannotDropPrivileges)
		GTEST_SKIP() << "running as root, and the privileges of user 65534 could not be taken";
	EXPECT_EQ(status, 0);
}

TEST(ReadWarningsTest, AnUnreadableFileNamedByATableIsWarnedOfOnce) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("alpha.dat", kContents);
	const Common::String md5 = Common::computeMD5AsString(kContents.data(), kContents.size());
	const ADGameDescription table[] = {rowNaming("first", md5.c_str()), rowNaming("second", md5.c_str()), AD_TABLE_END_MARKER};
	TableModule first("first", table), second("second", table);
	const Scan::ModuleList modules = {&first, &second};

	checkWithoutReadAccess(tree, "alpha.dat", [&] {
		const Scan::DirectoryReport report = Scan::scanListing(tree.root(), tree.listing(), modules);
		int failures = expectInChild(report.warnings == std::vector<std::string>{"cannot read 'alpha.dat': Permission denied"},
		                             "one warning for the directory, with the reason");
		// The copy is still offered by name, with what could be had of its file.
		failures += expectInChild(report.games.size() == 4, "each row is offered as an unknown variant");
		for (const DetectedGame &game : report.games) {
			const FileProperties &props = game.matchedFiles.getVal("alpha.dat");
			failures += expectInChild(game.hasUnknownFiles && props.size == -1 && props.md5.empty(), "no size, no digest");
		}
		return failures;
	});
}

// A row naming the file without a digest still recognises the copy by name;
// the record then says which of its files could not be read.
TEST(ReadWarningsTest, ACopyRecognisedByNameSaysItsFileCouldNotBeRead) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("alpha.dat", kContents);
	const ADGameDescription table[] = {rowNaming("", nullptr), AD_TABLE_END_MARKER};
	TableModule module("first", table);

	checkWithoutReadAccess(tree, "alpha.dat", [&] {
		Scan::DirectoryReport report = Scan::scanListing(tree.root(), tree.listing(), {&module});
		int failures = expectInChild(report.games.size() == 1 && !report.games[0].hasUnknownFiles, "a known copy, by name");
		if (failures)
			return failures;
		const TarvexDetect::Json record = TarvexDetect::gameToJson(report.games[0]);
		failures += expectInChild(record["unreadableFiles"] == TarvexDetect::Json::array({"alpha.dat"}), "JSON names the file");
		report.warnings.clear();
		Scan::ScanReport scan;
		scan.directories.push_back(report);
		std::ostringstream text;
		TarvexDetect::printScanReport(text, scan);
		failures += expectInChild(text.str().find("\n    (could not read alpha.dat)\n") != std::string::npos,
		                          "the text says so under the record");
		return failures;
	});

	// Read, the file is no longer named.
	const Scan::DirectoryReport readable = Scan::scanListing(tree.root(), tree.listing(), {&module});
	ASSERT_EQ(1u, readable.games.size());
	EXPECT_EQ(TarvexDetect::Json::array(), TarvexDetect::gameToJson(readable.games[0])["unreadableFiles"]);
	EXPECT_EQ(int64_t(kContents.size()), readable.games[0].matchedFiles.getVal("alpha.dat").md5Bytes)
	    << "a file shorter than the module's length is digested whole";
}

TEST(ReadWarningsTest, AFileAModuleOpensItselfIsWarnedOfOnceWithTheTables) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("alpha.dat", kContents);
	const ADGameDescription table[] = {rowNaming("", nullptr), AD_TABLE_END_MARKER};
	OwnReaderModule reader(tree.root());
	TableModule tables("tables", table);

	checkWithoutReadAccess(tree, "alpha.dat", [&] {
		const Scan::DirectoryReport alone = Scan::scanListing(tree.root(), tree.listing(), {&reader});
		int failures = expectInChild(!reader.opened, "the file is not opened");
		failures += expectInChild(alone.warnings == std::vector<std::string>{"cannot read 'alpha.dat': Permission denied"},
		                          "the module's own reads are warned of, once");
		const Scan::DirectoryReport both = Scan::scanListing(tree.root(), tree.listing(), {&reader, &tables});
		failures += expectInChild(both.warnings == alone.warnings, "once for the directory, whoever read the file");
		return failures;
	});
}

// A name a module looks for that is absent, or that is no regular file, is
// no failure to read: nothing is said.
TEST(ReadWarningsTest, AnAbsentFileOrADirectoryUnderTheNameIsNoWarning) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	OwnReaderModule reader(tree.root());
	EXPECT_TRUE(Scan::scanListing(tree.root(), tree.listing(), {&reader}).warnings.empty());
	tree.dir("alpha.dat");
	EXPECT_TRUE(Scan::scanListing(tree.root(), tree.listing(), {&reader}).warnings.empty());
}

const char *const kDataGlobs[] = {"data", nullptr};

// Looks into a "data" subdirectory for its files.
class DescendingModule : public TableModule {
public:
	explicit DescendingModule(const ADGameDescription *table) : TableModule("descending", table) {
		scanDepth = 2;
		directoryGlobList = kDataGlobs;
	}
};

TEST(ReadWarningsTest, ASubdirectoryAModuleCannotListIsWarnedOfOnce) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("data/alpha.dat", kContents);
	const ADGameDescription table[] = {rowNaming("", nullptr), AD_TABLE_END_MARKER};
	DescendingModule first(table), second(table);

	checkWithoutReadAccess(tree, "data", [&] {
		const Scan::DirectoryReport report = Scan::scanListing(tree.root(), tree.listing(), {&first, &second});
		return expectInChild(report.warnings == std::vector<std::string>{"cannot list 'data': Permission denied"},
		                     "one warning for the directory, with the reason");
	});
}

// Outside a detection scope nothing is remembered: each look-up that fails warns.
TEST(ReadWarningsTest, WithoutAScopeEachDetectionWarns) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("alpha.dat", kContents);
	const ADGameDescription table[] = {rowNaming("", nullptr), AD_TABLE_END_MARKER};
	TableModule module("first", table);

	checkWithoutReadAccess(tree, "alpha.dat", [&] {
		const Common::FSList listing = tree.listing();
		std::vector<std::string> warnings;
		{
			WarningLog log;
			module.detectGames(listing);
			module.detectGames(listing);
			warnings = log.warnings;
		}
		return expectInChild(warnings == std::vector<std::string>(2, "cannot read 'alpha.dat': Permission denied"),
		                     "each detection warns");
	});
}

} // namespace
