/*
 * Runs the SWORD1 detection module against scratch directories and checks which edition it
 * reports. Most tests lay a set of file names in a fresh TempTree, turn a directory into an FSList
 * and pass it to detectedId, which fetches a module and reduces its answer to one identifier. The
 * tests specify no file contents, so names and their directories are what decide a case. The rest
 * look at the full record, at a linked directory and at lookup by identifier.
 */
#include "base/detection/detection-export.h"
#include "common/fs.h"
#include "common/gui-options.h"
#include "common/temp_tree.h"
#include "engines/metaengine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(SWORD1)

namespace {

// The unique_ptr deletes the object with the test's last use of it, so each call must receive an
// object that it may own. A cast that fails leaves the pointer null.
std::unique_ptr<MetaEngineDetection> sword1Module() {
	return std::unique_ptr<MetaEngineDetection>(dynamic_cast<MetaEngineDetection *>(g_SWORD1_DETECTION_getObject()));
}

// Lists a directory that lies inside a tree, where TempTree's own listing would start at the root.
// kListAll keeps subdirectories in the list beside the files, as a scan would see them.
Common::FSList listingOf(const std::string &dir) {
	Common::FSList files;
	Common::FSNode(Common::String(dir.c_str())).getChildren(files, Common::FSNode::kListAll, true);
	return files;
}

// The detected game identifier, "" for none; more than one record is a failure.
std::string detectedId(const Common::FSList &files) {
	// The module is a temporary that is gone at the end of this statement, so the records must
	// stay valid without it.
	const DetectedGames games = sword1Module()->detectGames(files);
	// This has to be an EXPECT: a failing ASSERT returns without a value, which does not compile
	// in a function that returns a string. With two records the failure is noted and the first
	// identifier is still returned.
	EXPECT_LE(games.size(), 1u);
	return games.empty() ? std::string() : std::string(games[0].gameId.c_str());
}

struct EditionCase {
	const char *what;
	std::vector<const char *> files;
	const char *expected;
};

const std::vector<const char *> kPcSet = {"swordres.rif", "general.clu", "compacts.clu", "scripts.clu"};

// Takes the extras by value and appends them to a copy of kPcSet, so the shared base set stays
// unchanged from case to case.
std::vector<const char *> pcSetWith(std::vector<const char *> extra) {
	std::vector<const char *> files = kPcSet;
	files.insert(files.end(), extra.begin(), extra.end());
	return files;
}

TEST(Sword1Detection, EditionFollowsTheMarkerFiles) {
	// The cases fix an order of precedence: demo, PlayStation, PlayStation demo, PC, Mac, Mac
	// demo. With the PC set present, train.plx alone gives "sword1psx", speech.dat and tunes.dat
	// together give "sword1psxdemo", and speech.dat alone leaves "sword1". The resource index is
	// required throughout, and the Mac scripts file without the rest of the Mac set means the Mac
	// demo.
	const EditionCase cases[] = {
		{"PC data set", kPcSet, "sword1"},
		{"demo speech file", pcSetWith({"1m14a.wav"}), "sword1demo"},
		{"demo beats PlayStation", pcSetWith({"1m14a.wav", "train.plx"}), "sword1demo"},
		{"PlayStation", pcSetWith({"train.plx"}), "sword1psx"},
		{"PlayStation beats its demo", pcSetWith({"train.plx", "speech.dat", "tunes.dat"}), "sword1psx"},
		{"PlayStation demo", pcSetWith({"speech.dat", "tunes.dat"}), "sword1psxdemo"},
		{"half the PlayStation demo set", pcSetWith({"speech.dat"}), "sword1"},
		{"PC set beats Mac set", pcSetWith({"general.clm", "compacts.clm", "scripts.clm", "paris2.clm"}), "sword1"},
		{"Mac set", {"swordres.rif", "general.clm", "compacts.clm", "scripts.clm", "paris2.clm"}, "sword1mac"},
		{"Mac demo", {"swordres.rif", "scripts.clm"}, "sword1macdemo"},
		{"Mac set without its scripts", {"swordres.rif", "general.clm", "compacts.clm", "paris2.clm"}, ""},
		{"PC set lacking a cluster", {"swordres.rif", "general.clu", "compacts.clu"}, ""},
		{"resource index alone", {"swordres.rif"}, ""},
		{"everything but the resource index",
		 {"general.clu", "compacts.clu", "scripts.clu", "general.clm", "compacts.clm", "scripts.clm", "paris2.clm", "1m14a.wav",
		  "train.plx", "speech.dat", "tunes.dat"},
		 ""},
		{"names in upper case", {"SWORDRES.RIF", "GENERAL.CLU", "Compacts.Clu", "SCRIPTS.clu"}, "sword1"},
		{"PC clusters in a clusters directory",
		 {"swordres.rif", "ClUsTeRs/general.clu", "ClUsTeRs/compacts.clu", "ClUsTeRs/scripts.clu"}, "sword1"},
		{"PC clusters in another directory", {"swordres.rif", "data/general.clu", "data/compacts.clu", "data/scripts.clu"}, ""},
		{"PlayStation demo files in music and speech",
		 pcSetWith({"Music/tunes.dat", "SPEECH/speech.dat"}), "sword1psxdemo"},
		{"demo speech in english", pcSetWith({"english/1m14a.wav"}), "sword1demo"},
		{"Mac demo scripts in italian", {"swordres.rif", "italian/scripts.clm"}, "sword1macdemo"},
		{"markers two levels down are not seen", {"swordres.rif", "clusters/clusters/scripts.clm"}, ""},
		{"a directory named like a marker", {"swordres.rif", "scripts.clm/x"}, ""},
	};
	for (const EditionCase &c : cases) {
		SCOPED_TRACE(c.what);
		// A new tree for each case keeps the markers of one case from deciding the next.
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		for (const char *file : c.files)
			tree.file(file);
		EXPECT_EQ(detectedId(tree.listing()), c.expected);
	}
}

// A mass scan offers the "clusters" subdirectory as a candidate too; it must
// not count as a game of its own.
TEST(Sword1Detection, ClustersCandidateDirectoryIsRefused) {
	// The name is compared without regard to case, and one character after "clusters" is still
	// refused: "Clusters1" is skipped, while "clustersXY" with two more is examined, as is a name
	// that merely ends in "clusters".
	const struct {
		const char *dirName;
		bool examined;
	} cases[] = {
		{"clusters", false}, {"CLUSTERS", false}, {"Clusters1", false}, {"clustersXY", true}, {"myclusters", true},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.dirName);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		const std::string dir = c.dirName;
		// A complete demo set goes into the directory, so an empty answer can come only from the
		// directory's name and not from a missing file.
		for (const char *file : pcSetWith({"1m14a.wav"}))
			tree.file(dir + "/" + file);
		EXPECT_EQ(detectedId(listingOf(tree.path(dir))), c.examined ? "sword1demo" : "");
	}
}

TEST(Sword1Detection, RecordCarriesTheEditionAndItsOptions) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// These two names are the smallest set that yields the Mac demo, an edition whose identifier
	// and description both differ from the plain game's.
	for (const char *file : {"swordres.rif", "scripts.clm"})
		tree.file(file);
	const DetectedGames games = sword1Module()->detectGames(tree.listing());
	ASSERT_EQ(games.size(), 1u);
	const DetectedGame &game = games[0];
	EXPECT_EQ(game.engineId, "sword1");
	EXPECT_EQ(game.gameId, "sword1macdemo");
	EXPECT_EQ(game.description, "Broken Sword: The Shadow of the Templars (Mac demo)");
	EXPECT_EQ(game.language, Common::UNK_LANG);
	EXPECT_EQ(game.platform, Common::kPlatformUnknown);

	// The option string is compared whole, so the order counts: the two fixed codes first, then
	// one description per language in the order of this list. A language added to the module or
	// moved within it has to be changed here too.
	Common::String expected = "\x05\x13";
	for (Common::Language language : {Common::kLangEnglish, Common::kLangGerman, Common::kLangFrench, Common::kLangItalian,
	                                  Common::kLangSpanish, Common::kLangPortugueseBrazil, Common::kLangCzech, Common::kLangHebrew})
		expected += Common::getGameGUIOptionsDescriptionLanguage(language);
	EXPECT_EQ(game.getGUIOptions(), expected);
}

TEST(Sword1Detection, EmptyListingYieldsNothing) {
	EXPECT_TRUE(sword1Module()->detectGames(Common::FSList()).empty());
}

// A listing handed in by someone else may name a link to a directory; the
// scan must not leave the tree through it.
TEST(Sword1Detection, LinkedSubdirectoryIsNotEntered) {
	TempTree outside;
	TempTree tree;
	ASSERT_TRUE(outside.valid() && tree.valid());
	// The PC set is split across the link: the index lies in the tree and the three clusters
	// outside. A scan that followed the link would complete the set and answer "sword1".
	for (const char *file : {"general.clu", "compacts.clu", "scripts.clu"})
		outside.file(file);
	tree.file("swordres.rif");
	tree.link(outside.root(), "clusters");

	Common::FSList files;
	files.push_back(Common::FSNode(Common::String(tree.path("swordres.rif").c_str())));
	files.push_back(Common::FSNode(Common::String(tree.path("clusters").c_str())));
	// Makes sure the link really shows up as a directory. If it did not, the empty result below
	// would say nothing about links.
	ASSERT_TRUE(files[1].isDirectory());
	EXPECT_EQ(detectedId(files), "");
}

TEST(Sword1Detection, FindGameIgnoresCase) {
	const auto module = sword1Module();
	const PlainGameDescriptor found = module->findGame("SWORD1PSXDemo");
	ASSERT_NE(found.gameId, nullptr);
	EXPECT_STREQ(found.gameId, "sword1psxdemo");
	EXPECT_STREQ(found.description, "Broken Sword: The Shadow of the Templars (PlayStation demo)");
	EXPECT_EQ(module->findGame("sword2").gameId, nullptr);
	// A null name is a legal question and gets the same null answer as an unknown identifier.
	EXPECT_EQ(module->findGame(nullptr).gameId, nullptr);

	const PlainGameList games = module->getSupportedGames();
	// The size is asserted before the list is indexed. Entries 0 and 5 are its first and last, so
	// the order of the module's table is part of the check.
	ASSERT_EQ(games.size(), 6u);
	EXPECT_STREQ(games[0].gameId, "sword1");
	EXPECT_STREQ(games[5].gameId, "sword1psxdemo");
}

} // namespace
