/*
 * Tests the Queen resource reader against data files written to a temporary directory. The fixture
 * registers that directory with the search manager before the test body runs, and the test then
 * writes its files there for the reader to find by name. Errors raised while the reader is
 * constructed are caught and compared as text, while entries it refuses later show up as collected
 * warnings. Tests that need another directory put a second tree under the same search name, so one
 * tear-down serves them too.
 */
#include "common/archive.h"
#include "common/config-manager.h"
#include "common/platform.h"
#include "common/textconsole.h"
#include "engines/queen/queen_files.h"
#include "engines/queen/resource.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace QueenTest;

const char *const kSearchName = "queenResourceTest";

// Distance from the start of QUEEN.JAS to the release code, which differs between releases. An
// entry starting at 1000 in the first floppy release therefore has its code at 1000 + 74884 =
// 75884.
const uint32_t kJasOffset = 74884;
const uint32_t kJasOffsetDemo = 72104;
const uint32_t kJasOffsetInterview = 3320;

const char *const kText = "first line\r\nsecond line\r\n";
const char *const kSound = "sound bytes";

// A rebuilt talkie with a text, a sound, the release check and a resource
// kept in the second data file.
std::vector<Resource> talkieResources(const std::string &jasCode = "CEM10") {
	// Names stand in ascending order. The last entry gives data file 2, offset 4 and size 5
	// instead of contents: in "....FAR!!more" that selects "FAR!!", leaving out the four bytes
	// before it and the four behind it.
	return {
		{"BOB.TXT", kText},
		{"INTRO.SB", kSound},
		{"QUEEN.JAS", jasFile(kJasOffset, jasCode)},
		{"ZFAR.DAT", "", 2, 4, 5},
	};
}

class QueenResource : public ::testing::Test {
protected:
	// The directory is registered while still empty, since the tests write their files afterwards.
	// The configuration is reset on both sides of a test because it is shared by the whole
	// process.
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		ConfMan.reset();
		SearchMan.addDirectory(kSearchName, Common::FSNode(Common::String(tree.root().c_str())));
	}
	void TearDown() override {
		SearchMan.remove(kSearchName);
		ConfMan.reset();
	}

	// The resource reader over the tree, or null with the error's text.
	std::unique_ptr<Queen::Resource> open(std::string &message, const Queen::BuiltInResourceTable &tablePEM10 = Queen::Resource::_resourceTablePEM10) {
		// If the constructor raises an error, reset() is not reached and the pointer stays null.
		// The message is written only in that case, so a caller that compares it should pass in an
		// empty string.
		std::unique_ptr<Queen::Resource> resource;
		Common::String text;
		if (!Common::callGuarded([&] { resource.reset(new Queen::Resource(tablePEM10)); }, text))
			message = text.c_str();
		return resource;
	}

	// The expectation here reports the error text but does not end the test, so callers still have
	// to assert on the pointer before they use it.
	std::unique_ptr<Queen::Resource> openOrFail() {
		std::string message;
		std::unique_ptr<Queen::Resource> resource = open(message);
		EXPECT_TRUE(resource) << message;
		return resource;
	}

	// The first floppy release: a sparse "queen.1" of its size with the
	// release code where "QUEEN.JAS" would keep it.
	void writeFirstFloppyRelease(uint32_t jasOffset) const {
		sparseFile(tree, "queen.1", 22677657, "PEM10", jasOffset + kJasOffset);
	}

	TempTree tree;
	WarningLog warningLog;
	// Refers into warningLog, so it has to be declared after it.
	std::vector<std::string> &warnings = warningLog.warnings;
};

TEST_F(QueenResource, ReadsARebuiltDataFile) {
	tree.file("queen.1c", rebuiltDataFile("CEM10", talkieResources()));
	tree.file("queen.2", "....FAR!!more");
	std::unique_ptr<Queen::Resource> resource = openOrFail();
	ASSERT_TRUE(resource);

	EXPECT_STREQ(resource->getVersion().versionString, "CEM10");
	EXPECT_EQ(resource->getVersion().features, Queen::VersionRebuilt | Queen::VersionTalkie);
	EXPECT_EQ(resource->getVersion().platform, Common::kPlatformDOS);
	EXPECT_EQ(resource->getEntryCount(), 4u);

	const Queen::ResourceTableEntry *jas = resource->resourceEntry("queen.jas");
	ASSERT_NE(jas, nullptr);
	EXPECT_STREQ(jas->fileName, "QUEEN.JAS");
	// Both spellings give the same entry, so the lookup ignores case. The next three names find
	// nothing: a mere prefix of an entry's name, a name before the first entry and one behind the
	// last.
	EXPECT_EQ(resource->resourceEntry("Bob.Txt"), resource->resourceEntry("BOB.TXT"));
	EXPECT_EQ(resource->resourceEntry("QUEEN.JA"), nullptr);
	EXPECT_EQ(resource->resourceEntry("AAA"), nullptr);
	EXPECT_EQ(resource->resourceEntry("ZZZ"), nullptr);

	uint32_t size = 0;
	// The second argument skips bytes at the front, and size receives what is left. The text has
	// 25 bytes, so skipping 6 leaves 19, beginning with "line".
	std::unique_ptr<uint8_t[]> bytes = resource->loadFile("bob.txt", 6, &size);
	ASSERT_TRUE(bytes);
	EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes.get()), size), std::string(kText).substr(6));
	// Skipping past the end is no failure: the buffer is still there, with a size of 0. A null
	// buffer means the entry could not be read.
	bytes = resource->loadFile("BOB.TXT", 1000, &size);
	ASSERT_TRUE(bytes);
	EXPECT_EQ(size, 0u);

	// Lines stop at the end of the entry, before the sound behind it.
	Common::Array<Common::String> lines;
	EXPECT_TRUE(resource->loadTextFile("BOB.TXT", lines));
	ASSERT_EQ(lines.size(), 2u);
	EXPECT_EQ(lines[0], "first line");
	EXPECT_EQ(lines[1], "second line");

	Common::SeekableReadStream *sound = resource->findSound("INTRO.SB", &size);
	ASSERT_NE(sound, nullptr);
	EXPECT_EQ(size, strlen(kSound));
	// The stream already stands at the first byte of the sound, so reading size bytes gives
	// exactly its contents.
	EXPECT_EQ(sound->readString('\0', size), kSound);
	EXPECT_EQ(resource->findSound("OUTRO.SB", &size), nullptr);

	bytes = resource->loadFile("ZFAR.DAT", 0, &size);
	ASSERT_TRUE(bytes);
	EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes.get()), size), "FAR!!");
	EXPECT_TRUE(warnings.empty());
}

TEST_F(QueenResource, ChecksTheReleaseCodeWhereTheReleaseKeepsIt) {
	// The third field chooses the file name: the interview release is looked for as "queen.1"
	// although it is rebuilt, the other two as "queen.1c".
	const struct {
		const char *code;
		uint32_t jasOffset;
		bool rebuiltAsOriginalName;
	} cases[] = {
		{"CEM10", kJasOffset, false},
		{"PE100", kJasOffsetDemo, false},
		{"PEint", kJasOffsetInterview, true},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.code);
		TempTree one;
		ASSERT_TRUE(one.valid());
		// Replaces the directory of the previous round under the same name, so that just this
		// round's data file can be found. TearDown removes the last one.
		SearchMan.remove(kSearchName);
		SearchMan.addDirectory(kSearchName, Common::FSNode(Common::String(one.root().c_str())));
		one.file(c.rebuiltAsOriginalName ? "queen.1" : "queen.1c", rebuiltDataFile(c.code, {{"QUEEN.JAS", jasFile(c.jasOffset, c.code)}}));
		std::unique_ptr<Queen::Resource> resource = openOrFail();
		ASSERT_TRUE(resource);
		EXPECT_STREQ(resource->getVersion().versionString, c.code);
	}
}

TEST_F(QueenResource, AnOriginalReleaseReadsItsTableFromTheSideFile) {
	// Start of QUEEN.JAS in the data file. The table entry and the position of the release code
	// must both be derived from it, or the release check reads the wrong bytes.
	const uint32_t jasAt = 1000;
	writeFirstFloppyRelease(jasAt);
	// The release's table starts right after the magic and the version.
	tree.file("queen.tbl", std::string(kMagic) + be32(1) + be16(1) + tableEntry("QUEEN.JAS", 1, jasAt, kJasOffset + 6));
	std::unique_ptr<Queen::Resource> resource = openOrFail();
	ASSERT_TRUE(resource);
	EXPECT_EQ(resource->getVersion().features, Queen::VersionFloppy);
	EXPECT_EQ(resource->getVersion().tableVersion, 1);
	EXPECT_EQ(resource->getEntryCount(), 1u);
}

// Without "queen.tbl" the first floppy release uses the built-in table.
TEST_F(QueenResource, TheFirstFloppyReleaseFallsBackOnTheBuiltInTable) {
	const uint32_t jasAt = 2000;
	writeFirstFloppyRelease(jasAt);
	// The size is the code's offset plus 6, so the entry reaches just past the five characters of
	// "PEM10".
	const Queen::ResourceTableEntry entries[] = {
		{"INTRO.SB", 1, 10, 4},
		{"QUEEN.JAS", 1, jasAt, kJasOffset + 6},
	};
	std::string message;
	std::unique_ptr<Queen::Resource> resource = open(message, Queen::BuiltInResourceTable{entries, 2});
	ASSERT_TRUE(resource) << message;
	EXPECT_EQ(resource->getEntryCount(), 2u);
	// The entry found is the caller's own, not a copy, so the table has to outlive the reader.
	EXPECT_EQ(resource->resourceEntry("intro.sb"), &entries[0]);

	// The shipped built-in table has no entries: the missing check is reported.
	resource.reset();
	EXPECT_FALSE(open(message));
	EXPECT_EQ(message, "Resource 'QUEEN.JAS' not found");
}

TEST_F(QueenResource, AnAmigaReleaseNeedsNoReleaseCheck) {
	// The resource list is empty, so there is no QUEEN.JAS to check, and opening still succeeds.
	tree.file("queen.1c", rebuiltDataFile("aEM10", {}));
	std::unique_ptr<Queen::Resource> resource = openOrFail();
	ASSERT_TRUE(resource);
	EXPECT_EQ(resource->getVersion().platform, Common::kPlatformAmiga);
	EXPECT_EQ(resource->getEntryCount(), 0u);
}

TEST_F(QueenResource, BrokenCopiesEndInAnError) {
	// One way to spoil a directory and the exact error expected for it. The two file sizes matter:
	// 22157304 has no built-in table to fall back on, while 22677657 has one and yet still refuses
	// a "queen.tbl" that is too old.
	struct Case {
		const char *what;
		std::function<void(const TempTree &)> write;
		const char *message;
	} cases[] = {
		{"no data file", [](const TempTree &) {}, "Could not open resource file 'queen.1[c]'"},
		{"a data file of unknown size", [](const TempTree &t) { t.file("queen.1", "unknown"); }, "Unable to detect game version"},
		{"another release code in QUEEN.JAS", [](const TempTree &t) { t.file("queen.1c", rebuiltDataFile("CEM10", talkieResources("CEM11"))); },
		 "Verifying game version failed! (expected: 'CEM10', found: 'CEM11')"},
		{"no QUEEN.JAS", [](const TempTree &t) { t.file("queen.1c", rebuiltDataFile("CEM10", {{"BOB.TXT", kText}})); }, "Resource 'QUEEN.JAS' not found"},
		{"an original release without queen.tbl", [](const TempTree &t) { sparseFile(t, "queen.1", 22157304); }, "Could not find tablefile 'queen.tbl'"},
		{"queen.tbl without its magic", [](const TempTree &t) { sparseFile(t, "queen.1", 22157304); t.file("queen.tbl", "QTBX" + be32(1)); },
		 "Could not find tablefile 'queen.tbl'"},
		{"an old queen.tbl", [](const TempTree &t) { sparseFile(t, "queen.1", 22677657); t.file("queen.tbl", std::string(kMagic) + be32(0)); },
		 "The game you are trying to play requires version 1 of queen.tbl, you have version 0 ; please update it"},
		{"the release check in a missing data file", [](const TempTree &t) { t.file("queen.1c", rebuiltDataFile("CEM10", {{"QUEEN.JAS", "", 3, 0, 0}})); },
		 "Could not open resource file 'queen.3'"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		TempTree one;
		ASSERT_TRUE(one.valid());
		SearchMan.remove(kSearchName);
		SearchMan.addDirectory(kSearchName, Common::FSNode(Common::String(one.root().c_str())));
		c.write(one);
		std::string message;
		EXPECT_FALSE(open(message));
		EXPECT_EQ(message, c.message);
	}
}

// Entries come from the data file: one that points past its data file, or
// a count the table cannot hold, is not trusted.
TEST_F(QueenResource, DoesNotTrustEntriesBeyondTheData) {
	std::vector<Resource> resources = talkieResources();
	// Goes in front of BOB.TXT to keep the names ascending. Its end, 0x7FFFFFF0 + 64, lies beyond
	// the signed 32-bit range.
	resources.insert(resources.begin(), {"AFAR.TXT", "", 1, 0x7FFFFFF0, 64});
	// Index 2 is between BOB.TXT and INTRO.SB. In 32 bits 10 + 0xFFFFFFFF wraps to 9, which would
	// look like an end inside the file.
	resources.insert(resources.begin() + 2, {"BUZZ.SB", "", 1, 10, 0xFFFFFFFF});
	tree.file("queen.1c", rebuiltDataFile("CEM10", resources));
	std::unique_ptr<Queen::Resource> resource = openOrFail();
	ASSERT_TRUE(resource);

	uint32_t size = 1234;
	EXPECT_FALSE(resource->loadFile("AFAR.TXT", 0, &size));
	// A failed load leaves the caller's size as it was.
	EXPECT_EQ(size, 1234u);
	Common::Array<Common::String> lines;
	EXPECT_FALSE(resource->loadTextFile("AFAR.TXT", lines));
	EXPECT_TRUE(lines.empty());
	EXPECT_EQ(resource->findSound("BUZZ.SB", &size), nullptr);
	// One warning per refused call, hence two for AFAR.TXT: one from loadFile and one from
	// loadTextFile.
	EXPECT_EQ(warnings, (std::vector<std::string>{"Resource 'AFAR.TXT' lies outside its data file", "Resource 'AFAR.TXT' lies outside its data file",
	                                              "Resource 'BUZZ.SB' lies outside its data file"}));

	warnings.clear();
	EXPECT_FALSE(resource->loadFile("NOPE.DAT"));
	EXPECT_FALSE(resource->loadTextFile("NOPE.TXT", lines));
	EXPECT_EQ(warnings, (std::vector<std::string>{"Resource 'NOPE.DAT' not found", "Resource 'NOPE.TXT' not found"}));

	// A count of 65535 entries in a file that holds one.
	TempTree truncated;
	ASSERT_TRUE(truncated.valid());
	SearchMan.remove(kSearchName);
	SearchMan.addDirectory(kSearchName, Common::FSNode(Common::String(truncated.root().c_str())));
	// An Amiga code is used so that the missing QUEEN.JAS does not end the test first. The entry
	// count is then what could be read, not what the header claims.
	truncated.file("queen.1c", rebuiltHeader("aEM10") + be16(0xFFFF) + tableEntry("A.DAT", 1, 0, 1));
	resource = openOrFail();
	ASSERT_TRUE(resource);
	EXPECT_EQ(resource->getEntryCount(), 1u);
	EXPECT_NE(resource->resourceEntry("A.DAT"), nullptr);
}

TEST_F(QueenResource, RecognisesReleasesBySize) {
	ASSERT_NE(Queen::Resource::detectGameVersionFromSize(22677657), nullptr);
	EXPECT_STREQ(Queen::Resource::detectGameVersionFromSize(22677657)->versionString, "PEM10");
	EXPECT_EQ(Queen::Resource::detectGameVersionFromSize(3732177)->tableOffset, 1059711u);
	// Cut down to 32 bits this size would equal that of the first floppy release, so the
	// comparison has to use all 64.
	EXPECT_EQ(Queen::Resource::detectGameVersionFromSize(22677657 + (int64_t(1) << 32)), nullptr);
	EXPECT_EQ(Queen::Resource::detectGameVersionFromSize(0), nullptr);
}

} // namespace
