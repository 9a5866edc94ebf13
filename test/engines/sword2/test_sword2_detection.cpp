/*
 * Runs the SWORD2 detection module against scratch directories and checks the editions it reports.
 * Unlike a search for one best answer, a scan here may yield several records, so detectedIds
 * collects the identifiers in the order the module returns them and the tests compare the whole
 * list. expectEditions does this for one case in a fresh TempTree. Further tests cover where the
 * scan looks, the contents of a record, the extra option and lookup by identifier.
 */
#include "base/detection/detection-export.h"
#include "common/fs.h"
#include "common/temp_tree.h"
#include "engines/metaengine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(SWORD2)

namespace {

std::unique_ptr<MetaEngineDetection> sword2Module() {
	// Ownership passes to the unique_ptr, so the exported function must hand out an object that
	// the caller may delete.
	return std::unique_ptr<MetaEngineDetection>(dynamic_cast<MetaEngineDetection *>(g_SWORD2_DETECTION_getObject()));
}

Common::FSList listingOf(const std::string &dir) {
	Common::FSList files;
	Common::FSNode(Common::String(dir.c_str())).getChildren(files, Common::FSNode::kListAll, true);
	return files;
}

// Keeps both order and duplicates, so a record reported twice or out of table order fails the
// comparison.
std::vector<std::string> detectedIds(const Common::FSList &files) {
	std::vector<std::string> ids;
	// The loop keeps the returned list alive, but before C++23 the temporary module is destroyed
	// once the range expression has been evaluated. The records must therefore not depend on the
	// module.
	for (const DetectedGame &game : sword2Module()->detectGames(files))
		ids.push_back(game.gameId.c_str());
	return ids;
}

struct EditionCase {
	const char *what;
	std::vector<const char *> files;
	std::vector<std::string> expected;
};

// A failing ASSERT in this helper leaves only the helper, so the caller's loop goes on with its
// next case. SCOPED_TRACE puts the case's name into each failure reported from here.
void expectEditions(const EditionCase &c) {
	SCOPED_TRACE(c.what);
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	for (const char *file : c.files)
		tree.file(file);
	EXPECT_EQ(detectedIds(tree.listing()), c.expected);
}

TEST(Sword2Detection, EditionsFollowTheirMarkers) {
	// paris.clu never makes a game by itself; it decides which variant another marker stands for.
	// With players.clu it gives "sword2", without it "sword2demo", and screens.clu works the same
	// way for PlayStation. r2ctlns.ocx needs paris.clu to count, while vielogo.tga ignores it and
	// adds its record beside the others. A directory with a marker's name does not count as the
	// marker.
	const EditionCase cases[] = {
		{"full game", {"players.clu", "paris.clu"}, {"sword2"}},
		{"demo", {"players.clu"}, {"sword2demo"}},
		{"PlayStation", {"screens.clu", "paris.clu"}, {"sword2psx"}},
		{"PlayStation demo", {"screens.clu"}, {"sword2psxdemo"}},
		{"alternative release", {"r2ctlns.ocx", "paris.clu"}, {"sword2alt"}},
		{"alternative marker without the full game", {"r2ctlns.ocx"}, {}},
		{"Spanish demo", {"vielogo.tga"}, {"sword2demo-es"}},
		{"Spanish demo beside the full game", {"vielogo.tga", "players.clu", "paris.clu"}, {"sword2", "sword2demo-es"}},
		{"Spanish demo beside a demo", {"vielogo.tga", "players.clu"}, {"sword2demo", "sword2demo-es"}},
		{"several full editions in table order", {"screens.clu", "players.clu", "paris.clu"}, {"sword2", "sword2psx"}},
		{"full-game marker alone", {"paris.clu"}, {}},
		{"names in upper case", {"PLAYERS.CLU", "Paris.Clu"}, {"sword2"}},
		{"a directory named like the full-game marker", {"players.clu", "paris.clu/x"}, {"sword2demo"}},
		{"a directory named like a marker", {"players.clu/x", "paris.clu"}, {}},
	};
	for (const EditionCase &c : cases)
		expectEditions(c);
}

TEST(Sword2Detection, ClustersSubdirectoryIsSearchedOneLevelDeep) {
	// clusters is opened only when the top level yields no record, and paris.clu is looked up in
	// the directory being scanned. So players.clu at the top with paris.clu in clusters stays
	// "sword2demo", and the same holds with the two files exchanged.
	const EditionCase cases[] = {
		{"full game in clusters", {"clusters/players.clu", "clusters/paris.clu"}, {"sword2"}},
		{"clusters in any case", {"CLUSTERS/players.clu", "CLUSTERS/paris.clu"}, {"sword2"}},
		{"a second level is not searched", {"clusters/clusters/players.clu", "clusters/clusters/paris.clu"}, {}},
		{"another subdirectory is not searched", {"data/players.clu", "data/paris.clu"}, {}},
		{"a find at the top keeps clusters closed", {"players.clu", "clusters/paris.clu", "clusters/screens.clu"}, {"sword2demo"}},
		{"the full-game marker counts where the scan is", {"paris.clu", "clusters/players.clu"}, {"sword2demo"}},
	};
	for (const EditionCase &c : cases)
		expectEditions(c);
}

TEST(Sword2Detection, ClustersCandidateDirectoryIsRefused) {
	// The limit is one character after "clusters": "clusters2" is refused and "clusters22" is
	// examined. Case does not matter.
	const struct {
		const char *dirName;
		bool examined;
	} cases[] = {
		{"clusters", false}, {"Clusters", false}, {"clusters2", false}, {"clusters22", true}, {"game", true},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.dirName);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		const std::string dir = c.dirName;
		// Both markers of the full game are present in each case, so the directory's name alone
		// decides between "sword2" and nothing.
		tree.file(dir + "/players.clu");
		tree.file(dir + "/paris.clu");
		// The listing is that of the subdirectory itself, as if it had been offered as a game
		// directory. Listing the tree's root would test the descent into clusters instead.
		EXPECT_EQ(detectedIds(listingOf(tree.path(dir))), c.examined ? std::vector<std::string>{"sword2"} : std::vector<std::string>{});
	}
}

// A listing handed in by someone else may name a link to a directory; the
// scan must not leave the tree through it.
TEST(Sword2Detection, LinkedClustersDirectoryIsNotEntered) {
	TempTree outside;
	TempTree tree;
	ASSERT_TRUE(outside.valid() && tree.valid());
	// The full game lies complete behind the link, so a scan that entered it would report
	// "sword2".
	outside.file("players.clu");
	outside.file("paris.clu");
	tree.file("readme.txt");
	tree.link(outside.root(), "clusters");

	Common::FSList files;
	files.push_back(Common::FSNode(Common::String(tree.path("clusters").c_str())));
	files.push_back(Common::FSNode(Common::String(tree.path("readme.txt").c_str())));
	// Confirms that the link is seen as a directory; otherwise the empty result would prove
	// nothing about following it.
	ASSERT_TRUE(files[0].isDirectory());
	EXPECT_TRUE(detectedIds(files).empty());
}

TEST(Sword2Detection, RecordCarriesTheEditionAndItsOptions) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// screens.clu without paris.clu selects the PlayStation demo.
	tree.file("screens.clu");
	const DetectedGames games = sword2Module()->detectGames(tree.listing());
	ASSERT_EQ(games.size(), 1u);
	const DetectedGame &game = games[0];
	EXPECT_EQ(game.engineId, "sword2");
	EXPECT_EQ(game.gameId, "sword2psxdemo");
	EXPECT_EQ(game.description, "Broken Sword II: The Smoking Mirror (PlayStation/Demo)");
	EXPECT_EQ(game.language, -1);
	EXPECT_EQ(game.platform, -1);
	EXPECT_TRUE(game.extra.empty());
	EXPECT_FALSE(game.unsupported);
	// The string is compared whole, so a language code appended to these two codes would fail the
	// test.
	EXPECT_EQ(game.getGUIOptions(), "\x05\x13");
}

TEST(Sword2Detection, ObjectLabelsOptionForEveryTarget) {
	const auto module = sword2Module();
	// The empty name, a known identifier and an arbitrary word must give the same single option:
	// the module offers it without regard to the target.
	for (const char *target : {"", "sword2", "anything"}) {
		SCOPED_TRACE(target);
		const ExtraOptionList options = module->getExtraGuiOptions(target);
		ASSERT_EQ(options.size(), 1u);
		EXPECT_STREQ(options[0].configKey, "object_labels");
		EXPECT_STREQ(options[0].label, "Show object labels");
		EXPECT_STREQ(options[0].tooltip, "Show labels for objects on mouse hover");
		EXPECT_FALSE(options[0].defaultValue);
	}
}

TEST(Sword2Detection, FindGameIgnoresCase) {
	const auto module = sword2Module();
	const PlainGameDescriptor found = module->findGame("Sword2Demo-ES");
	ASSERT_NE(found.gameId, nullptr);
	EXPECT_STREQ(found.gameId, "sword2demo-es");
	EXPECT_STREQ(found.description, "Broken Sword II: The Smoking Mirror (Spanish/Demo)");
	// A miss is a descriptor with both pointers null, so callers can test gameId before using the
	// description.
	const PlainGameDescriptor missing = module->findGame("sword1");
	EXPECT_EQ(missing.gameId, nullptr);
	EXPECT_EQ(missing.description, nullptr);
	EXPECT_EQ(module->findGame(nullptr).gameId, nullptr);

	const PlainGameList games = module->getSupportedGames();
	// Asserted first because the list is indexed up to 5 below. The first and last entries pin the
	// order of the table.
	ASSERT_EQ(games.size(), 6u);
	EXPECT_STREQ(games[0].gameId, "sword2");
	EXPECT_STREQ(games[5].gameId, "sword2demo-es");
}

} // namespace
