#include "common/detection-scope.h"
#include "common/file_access_log.h"
#include "common/fs-observer.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"
#include "engines/plugins.h"
#include "common/temp_tree.h"
#include "scan/all_modules.h"
#include "scan/scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const PlainGameDescriptor kSharedGameIds[] = {{"sharedgame", "Shared Game"}, {nullptr, nullptr}};

// A table-driven module naming "shared.bin" with a digest length of its own,
// so that several lengths are asked of one file.
class SharedFileModule : public AdvancedMetaEngineDetection {
public:
	explicit SharedFileModule(uint32_t limit) : AdvancedMetaEngineDetection(kRows, sizeof(ADGameDescription), kSharedGameIds) {
		md5ByteLimit = limit;
	}
	const char *getName() const override { return "Shared"; }
	const char *getEngineId() const override { return "shared"; }
	const char *getOriginalCopyright() const override { return "nobody"; }

private:
	static const ADGameDescription kRows[];
};

const ADGameDescription SharedFileModule::kRows[] = {
	{"sharedgame", "", {{"shared.bin", 0, "00000000000000000000000000000000", -1}, AD_LISTEND},
	 Common::kLangEnglish, Common::kPlatformDOS, 0, ""},
	AD_TABLE_END_MARKER
};

std::string bytes(size_t size) {
	std::string data(size, '\0');
	for (size_t i = 0; i < size; ++i)
		data[i] = static_cast<char>((i * 7) % 253);
	return data;
}

// A game-like directory: files several modules name, a subdirectory "data"
// that several modules search, and a file asked at three digest lengths.
void fillGameDirectory(const TempTree &tree) {
	tree.file("vol.cat", bytes(6000));
	tree.file("vol.dat", bytes(300));
	tree.file("intro.stk", bytes(7000));
	tree.file("queen.1", bytes(100));
	tree.file("logdir", bytes(64));
	tree.file("game.exe", bytes(9000));
	tree.file("readme.txt", "a game");
	tree.file("shared.bin", bytes(1536 * 1024));
	tree.file("data/vol.cat", bytes(50));
	tree.file("data/movie.dat", bytes(4000));
	tree.dir("data/sub");
}

std::vector<std::string> entriesOf(const TempTree &tree) {
	return {"vol.cat", "vol.dat", "intro.stk", "queen.1", "logdir", "game.exe", "readme.txt", "shared.bin", "data",
	        "data/vol.cat", "data/movie.dat", "data/sub"};
}

TEST(TouchCount, OneScanListsEachDirectoryOnceAndReadsEachByteOnce) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	fillGameDirectory(tree);
	AllModules all;
	ASSERT_EQ(all.modules.size(), 91u);
	SharedFileModule shortPrefix(5000), longPrefix(1024 * 1024), wholeFile(0);
	Scan::ModuleList modules = all.modules;
	modules.insert(modules.begin(), &longPrefix);
	modules.push_back(&shortPrefix);
	modules.push_back(&wholeFile);

	FileAccessLog counter;
	Scan::ScanReport report;
	{
		Common::FSObserverGuard observing(counter);
		Scan::scanPath(tree.root(), false, modules, report);
	}
	ASSERT_EQ(report.directories.size(), 1u);

	EXPECT_EQ(counter.listings[tree.root()], 1);
	EXPECT_EQ(counter.listings[tree.path("data")], 1);
	for (const std::string &entry : entriesOf(tree))
		EXPECT_EQ(counter.stats[tree.path(entry)], 0) << entry;
	for (const auto &opened : counter.digestOpens) {
		EXPECT_EQ(opened.second, 1) << opened.first;
		EXPECT_FALSE(counter.readTwice(opened.first)) << opened.first;
	}
	// The digest code did run: on files of the tables and on the file asked three ways.
	EXPECT_EQ(counter.digestOpens[tree.path("vol.cat")], 1);
	EXPECT_EQ(counter.digestOpens[tree.path("shared.bin")], 1);
}

// What the modules answer for a listing, with their log, asked one after
// the other behind the host boundary.
std::vector<std::string> answersOf(const Scan::ModuleList &modules, const Common::FSList &listing) {
	std::vector<std::string> lines;
	Common::setLogObserver([&lines](Common::LogKind kind, const Common::String &text) {
		if (kind != Common::LogKind::kDebug)
			lines.push_back(text.std());
	});
	for (const MetaEngineDetection *module : modules) {
		DetectedGames games;
		Common::String message;
		if (!Common::callGuarded([&] { games = module->detectGames(listing); }, message))
			lines.push_back(std::string(module->getEngineId()) + ": " + message.std());
		for (const DetectedGame &game : games) {
			std::string line = game.engineId.std() + "/" + game.gameId.std() + "/" + game.extra.std();
			for (FilePropertiesMap::const_iterator it = game.matchedFiles.begin(); it != game.matchedFiles.end(); ++it)
				line += " " + it->_key.std() + ":" + std::to_string(it->_value.size) + ":" + it->_value.md5.std();
			lines.push_back(line);
		}
	}
	Common::setLogObserver(nullptr);
	return lines;
}

// Modules answer inside a scope exactly as they do without one.
TEST(FileMapIndex, ModulesAnswerTheSameWithSharedMaps) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	fillGameDirectory(tree);
	AllModules all;

	const Common::FSList listing = tree.listing();
	const std::vector<std::string> alone = answersOf(all.modules, listing);
	Common::DetectionScope scope;
	EXPECT_EQ(answersOf(all.modules, listing), alone);
}

} // namespace
