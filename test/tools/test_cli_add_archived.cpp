// `add` of games whose directory lies inside an archive: refused, or added
// from a copy extracted beside the others. The scans are made by hand, with
// the archive's directories standing in scratch directories, so that each
// case says exactly where a game was found.
#include "tools/tarvex-detect/add.h"

#include "common/config-manager.h"
#include "common/ini-file.h"

#include "common/archive_writer.h"
#include "common/temp_tree.h"
#include "engines/stub_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;
using TarvexDetect::AddRequest;

// A queen wherever a directory holds queen.1, a story game for each .z5
// and a copy that may not be added for locked.dat.
class ArchivedGames : public StubModule {
public:
	ArchivedGames() : StubModule("queen", "Queen") {}
	DetectedGames detectGames(const Common::FSList &listing) const override {
		DetectedGames games;
		for (const Common::FSNode &node : listing) {
			if (node.getName() == "queen.1") {
				DetectedGame game("queen", "queen", "Flight of the Amazon Queen", Common::kLangEnglish, Common::kPlatformDOS, "");
				game.preferredTarget = "queen";
				games.push_back(game);
			} else if (node.getName().hasSuffix(".z5")) {
				DetectedGame game("queen", "zcode", "Unknown Z-code game", Common::kLangEnglish, Common::kPlatformUnknown, "");
				game.preferredTarget = "zcode";
				game.addExtraEntry("filename", node.getName());
				games.push_back(game);
			} else if (node.getName() == "locked.dat") {
				games.push_back(DetectedGame("queen", "locked", "Locked", Common::kLangEnglish, Common::kPlatformDOS, "", true));
			}
		}
		return games;
	}
};

const char kRefusal[] = "inside an archive: extract it first, or use --extract-to DIR";

class CliAddArchived : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		tree.file("unpacked/one/queen.1", "queen data");
		tree.file("unpacked/one/story.z5", "story");
		tree.file("unpacked/one/sub/speech.sb", "speech");
		tree.file("unpacked/two/queen.1", "another queen");
		tree.file("unpacked/locked/locked.dat", "x");
		request.settingsPath = tree.path("config/tarvex.ini");
		request.directoryAt = [this](const std::string &location) {
			auto found = standIns.find(location);
			return Common::FSNode(Common::String(found == standIns.end() ? location : found->second));
		};
	}
	void TearDown() override { ConfMan.reset(); }

	// The games of a stand-in directory, as found at `location`.
	void found(const std::string &location, const std::string &standIn) {
		standIns[location] = tree.path(standIn);
		Common::FSList listing;
		Common::FSNode(Common::String(tree.path(standIn))).getChildren(listing, Common::FSNode::kListAll);
		Scan::DirectoryReport directory;
		directory.path = location;
		directory.games = module.detectGames(listing);
		report.directories.push_back(directory);
	}
	int add() {
		out.str("");
		err.str("");
		return TarvexDetect::addFoundGames(request, report, out, err);
	}
	std::map<std::string, std::string> pathsByTarget() const {
		Common::INIFile written;
		std::map<std::string, std::string> paths;
		if (!written.loadFromFile(request.settingsPath.c_str()))
			return paths;
		for (const Common::INIFile::Section &section : written.getSections()) {
			Common::String path;
			if (written.getKey("path", section.name, path))
				paths[section.name.std()] = path.std();
		}
		return paths;
	}
	std::string settings() const {
		std::ifstream in(request.settingsPath, std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}

	TempTree tree;
	ArchivedGames module;
	std::map<std::string, std::string> standIns;
	Scan::ScanReport report;
	AddRequest request;
	std::ostringstream out;
	std::ostringstream err;
};

TEST_F(CliAddArchived, AGameInsideAnArchiveIsRefusedWithoutAnExtractionDirectory) {
	found("/shelf/games.zip//one", "unpacked/one");
	found(tree.path("unpacked/two"), "unpacked/two");
	found("/shelf/games.zip//locked", "unpacked/locked");
	EXPECT_EQ(add(), 2);
	EXPECT_NE(err.str().find("tarvex-detect: /shelf/games.zip//one: queen:queen Flight of the Amazon Queen: " +
	                         std::string(kRefusal) + "\n"),
	          std::string::npos)
		<< err.str();
	EXPECT_NE(err.str().find("tarvex-detect: /shelf/games.zip//one: queen:zcode Unknown Z-code game: "), std::string::npos)
		<< err.str();
	// What is on disk is added as ever; what may not be added is only said.
	EXPECT_EQ(pathsByTarget(), (std::map<std::string, std::string>{{"queen", tree.path("unpacked/two")}}));
	EXPECT_NE(out.str().find("Not added: queen:locked Locked in /shelf/games.zip//locked cannot be added"), std::string::npos)
		<< out.str();

	request.json = true;
	request.dryRun = true;
	EXPECT_EQ(add(), 2);
	const Json targets = Json::parse(out.str())["targets"];
	ASSERT_EQ(targets.size(), 4u) << out.str();
	EXPECT_EQ(targets[0]["status"], "refused");
	EXPECT_EQ(targets[0]["path"], "/shelf/games.zip//one");
	EXPECT_EQ(targets[0]["reason"], kRefusal);
}

TEST_F(CliAddArchived, WithAnExtractionDirectoryTheCopyIsAddedOnceAndNeverOverwritten) {
	found("/shelf/games.zip//one", "unpacked/one");
	found("/shelf/more.zip//one", "unpacked/two");
	found("/shelf/locked.zip//", "unpacked/locked");
	request.extractTo = tree.path("extracted");
	const std::string copy = tree.path("extracted/one");

	// A dry run says where each copy would go and makes none.
	request.dryRun = true;
	EXPECT_EQ(add(), 2);
	EXPECT_NE(out.str().find("Would add [queen] queen:queen Flight of the Amazon Queen in " + copy +
	                         " (to be extracted from /shelf/games.zip//one)\n"),
	          std::string::npos)
		<< out.str();
	EXPECT_FALSE(std::filesystem::exists(tree.path("extracted")));

	// Both games of the directory come from its one copy; a second directory
	// of the same name is not put in its place; nothing is made for a game
	// that cannot be added.
	request.dryRun = false;
	request.json = true;
	EXPECT_EQ(add(), 2);
	EXPECT_NE(err.str().find("tarvex-detect: /shelf/more.zip//one: queen:queen Flight of the Amazon Queen: not extracted: "
	                         "another directory of this run is extracted to '" + copy + "'\n"),
	          std::string::npos)
		<< err.str();
	const Json targets = Json::parse(out.str())["targets"];
	ASSERT_EQ(targets.size(), 4u) << out.str();
	for (int added : {0, 1}) {
		EXPECT_EQ(targets[added]["status"], "added") << targets[added];
		EXPECT_EQ(targets[added]["path"], copy);
		EXPECT_EQ(targets[added]["extractedFrom"], "/shelf/games.zip//one");
	}
	EXPECT_EQ(pathsByTarget(), (std::map<std::string, std::string>{{"queen", copy}, {"zcode", copy}}));
	std::set<std::string> made;
	for (const auto &entry : std::filesystem::directory_iterator(tree.path("extracted")))
		made.insert(entry.path().string());
	EXPECT_EQ(made, std::set<std::string>{copy});
	std::ifstream speech(copy + "/sub/speech.sb");
	EXPECT_EQ(std::string(std::istreambuf_iterator<char>(speech), {}), "speech");

	// Once added, the copy is the target: nothing is extracted again.
	const std::string once = settings();
	report.directories.pop_back();
	report.directories.pop_back();
	request.json = false;
	EXPECT_EQ(add(), 0) << err.str();
	EXPECT_NE(out.str().find("Already present as [queen]: queen:queen Flight of the Amazon Queen in " + copy + "\n"),
	          std::string::npos)
		<< out.str();
	EXPECT_EQ(settings(), once);

	// Another settings file finds the name taken, and the copy is left as it is.
	request.settingsPath = tree.path("config/other.ini");
	tree.file("extracted/one/queen.1", "changed by the user");
	EXPECT_EQ(add(), 2);
	EXPECT_NE(err.str().find(": not extracted: '" + copy + "' exists already, and is never overwritten\n"),
	          std::string::npos)
		<< err.str();
	std::ifstream kept(copy + "/queen.1");
	EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "changed by the user");
	EXPECT_TRUE(pathsByTarget().empty());
}

} // namespace

// The whole way: a scan of a real ZIP, the copy read out of it member by
// member, and the copy added where the archive was.
TEST_F(CliAddArchived, AGameScannedInsideAZipIsExtractedFromIt) {
	tree.file("shelf/games.zip", ArchiveWriter::zip({{"one/queen.1", "queen data", true},
	                                                 {"one/sub/speech.sb", std::string(100000, 's'), true},
	                                                 {"two/locked.dat", "x"}}));
	request.directoryAt = TarvexDetect::directoryAtLocation;
	request.paths = {tree.path("shelf/games.zip")};
	request.recursive = true;
	request.extractTo = tree.path("extracted");
	const Scan::ModuleList modules = {&module};
	EXPECT_EQ(TarvexDetect::addTargets(request, modules, out, err), 0) << err.str();
	const std::string copy = tree.path("extracted/one");
	EXPECT_EQ(pathsByTarget(), (std::map<std::string, std::string>{{"queen", copy}}));
	std::ifstream queen(copy + "/queen.1");
	EXPECT_EQ(std::string(std::istreambuf_iterator<char>(queen), {}), "queen data");
	EXPECT_EQ(std::filesystem::file_size(copy + "/sub/speech.sb"), 100000u);
	EXPECT_FALSE(std::filesystem::exists(tree.path("extracted/two")));
}
