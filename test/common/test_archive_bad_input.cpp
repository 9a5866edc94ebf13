// Hostile and broken archives: each lists what can be listed safely, with one
// warning per kind of refusal, or fails to open with a reason.

#include "common/archive-volume.h"
#include "common/fs.h"
#include "common/stream.h"

#include "common/archive_fixtures.h"
#include "common/archive_writer.h"
#include "common/temp_tree.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using ArchiveFixtures::noise;
using ArchiveFixtures::readAll;
using ArchiveWriter::Member;
using ArchiveWriter::TarMember;

// Files by inner path with their contents (of a large one, how many bytes
// could be read), directories with a trailing "/".
void walk(const Common::FSNode &dir, std::map<std::string, std::string> &seen) {
	// The recursion fills one flat map keyed by the path inside the archive, so a whole tree can
	// be compared with a single listing. The map sorts its keys, so the order in which members
	// come is not checked here.
	Common::FSList children;
	dir.getChildren(children, Common::FSNode::kListAll);
	for (const Common::FSNode &child : children) {
		if (child.isDirectory()) {
			// The trailing slash keeps a directory "F/" apart from a file "F": had "F/G.TXT" made
			// a directory beside the file in the DuplicateNames case, it would show up as an extra
			// key.
			seen[child.getPathInArchive().std() + "/"] = "";
			walk(child, seen);
		} else {
			const std::string data = readAll(child);
			// Past 4096 bytes the size replaces the data, which keeps expected listings readable:
			// 600 << 10 zero bytes become "<614400 bytes>".
			seen[child.getPathInArchive().std()] = data.size() > 4096 ? "<" + std::to_string(data.size()) + " bytes>" : data;
		}
	}
}

// The end of central directory record is 22 bytes long when the archive has no comment, so it
// starts 22 bytes before the end of the file. Its disk numbers are little-endian 16-bit fields
// that count from 0, so a 1 in the low byte claims a second volume.
std::string multiVolumeZip() {
	std::string zip = ArchiveWriter::zip({{"PART.TXT", "part"}});
	const size_t end = zip.size() - 22;
	zip[end + 4] = 1; // this disk
	zip[end + 6] = 1; // the disk holding the directory
	return zip;
}

// Half the compressed size falls inside SECOND.BIN, whose 409600 bytes of noise far outweigh the
// two five-byte members around it. The first member is therefore complete, the second partial and
// the third lost.
std::string truncatedTarGz() {
	const std::string data = noise(400 * 1024, 9);
	const std::string whole = ArchiveWriter::writeWithLibarchive(ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_GZIP,
		{{"FIRST.TXT", "first"}, {"SECOND.BIN", data}, {"THIRD.TXT", "third"}});
	return whole.substr(0, whole.size() / 2);
}

// One archive and what opening and walking it must give. `make` runs inside the test, not when the
// table is built. `settings` may be null, which leaves the defaults; otherwise it edits the global
// settings that the fixture resets.
struct BadCase {
	const char *name;
	const char *fileName;
	std::function<std::string()> make;
	std::function<void(Common::ArchiveSettings &)> settings;
	// An exact reason, "" for an archive that opens, or "*" for any reason as long as there is
	// one.
	std::string failure;                        // when the archive cannot be opened
	std::vector<std::string> warnings;          // in order
	std::map<std::string, std::string> listing; // when it can
};

// In the expansion cases the limits are lowered to 1 << 20 bytes and a ratio of 100, so small
// inputs can pass them: 4 << 20 zero bytes are four times the bound and deflate to far less than a
// hundredth of their size.
const BadCase kBadCases[] = {
	{"MemberExpandingTooFar", "b.zip",
		[] { return ArchiveWriter::zip({{"BOMB.BIN", std::string(4 << 20, '\0'), true}, {"OK.TXT", "ok"}}); },
		[](Common::ArchiveSettings &s) { s.limits.bombBound = 1 << 20; s.limits.bombRatio = 100; }, "",
		{"skipped 1 member that expands too far in 'b.zip': 'BOMB.BIN'"}, {{"OK.TXT", "ok"}}},
	{"MemberExpandingTooFarInASolidArchive", "b.tar.gz",
		[] {
			// AFTER.TXT can be reached only by decompressing BOMB.BIN first, so refusing the bomb
			// loses the harmless member behind it too. That is why this case expects a second
			// warning, and lists less than the ZIP case above.
			return ArchiveWriter::writeWithLibarchive(ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_GZIP,
				{{"OK.TXT", "ok"}, {"BOMB.BIN", std::string(4 << 20, '\0')}, {"AFTER.TXT", "after"}});
		},
		[](Common::ArchiveSettings &s) { s.limits.bombBound = 1 << 20; s.limits.bombRatio = 100; }, "",
		{"cannot read all of 'b.tar.gz': the rest lies beyond 'BOMB.BIN'", "skipped 1 member that expands too far in 'b.tar.gz': 'BOMB.BIN'"},
		{{"OK.TXT", "ok"}}},
	{"ArchiveExpandingTooFar", "b.zip",
		[] {
			// No member passes the 1048576-byte bound alone, since each has 614400 bytes. A.BIN
			// fits, but B.BIN would bring the total to 1228800, so B.BIN and C.BIN are refused.
			const std::string zeros(600 << 10, '\0');
			return ArchiveWriter::zip({{"A.BIN", zeros, true}, {"B.BIN", zeros, true}, {"C.BIN", zeros, true}});
		},
		[](Common::ArchiveSettings &s) { s.limits.bombBound = 1 << 20; s.limits.bombRatio = 100; }, "",
		{"skipped 2 members that expand too far in 'b.zip': 'B.BIN' and 1 more"}, {{"A.BIN", "<614400 bytes>"}}},
	{"TruncatedCompressedTar", "t.tar.gz", truncatedTarGz, nullptr, "",
		// The member the archive ends in is listed; its leading bytes read, the rest fails.
		{"cannot read all of 't.tar.gz': Truncated input file (needed 345600 bytes, only 0 available)",
			"cannot read 'SECOND.BIN': truncated gzip input"},
		{{"FIRST.TXT", "first"}, {"SECOND.BIN", "<65536 bytes>"}}},
	// Cut short before its central directory: read from the members' own headers.
	{"TruncatedZip", "t.zip", [] { return ArchiveWriter::zip({{"A.TXT", "aaaa"}}).substr(0, 40); }, nullptr, "",
		{"cannot read all of 't.zip': corrupt archive"}, {{"A.TXT", "aaaa"}}},
	{"NoArchive", "n.zip", [] { return std::string(1000, 'z'); }, nullptr, "not an archive or disc image", {}, {}},
	{"EncryptedMember", "e.zip",
		[] { return ArchiveWriter::zip({{"SECRET.DAT", "xxxxxxxxxxxxxxxx", false, false, true}, {"PLAIN.TXT", "plain"}}); }, nullptr, "",
		{"skipped 1 encrypted member in 'e.zip': 'SECRET.DAT'"}, {{"PLAIN.TXT", "plain"}}},
	{"UnsafeNames", "u.zip",
		[] {
			// The first three names are absolute or climb with "..", and are refused even where a
			// directory comes first, as in "DIR/../../UP.TXT". The others are tidied:
			// "GAME//SUB/./F.TXT" becomes "GAME/SUB/F.TXT", and its directories are listed
			// although the archive has no entries for them.
			return ArchiveWriter::zip({{"../EVIL.TXT", "e"}, {"/ABS.TXT", "a"}, {"DIR/../../UP.TXT", "u"}, {"./OK.TXT", "ok"},
				{"DIR\\BACK.TXT", "b"}, {"GAME//SUB/./F.TXT", "f"}});
		},
		nullptr, "", {"skipped 3 members with unsafe names in 'u.zip': '../EVIL.TXT' and 2 more"},
		// ZIP names written on Windows separate with backslashes; libarchive reads them as separators.
		{{"OK.TXT", "ok"}, {"DIR/", ""}, {"DIR/BACK.TXT", "b"}, {"GAME/", ""}, {"GAME/SUB/", ""}, {"GAME/SUB/F.TXT", "f"}}},
	{"BackslashInATarName", "s.tar", [] { return ArchiveWriter::tar({{"DIR\\BACK.TXT", "b"}}); }, nullptr, "", {},
		{{"DIR\\BACK.TXT", "b"}}},
	{"DuplicateNames", "d.zip",
		[] { return ArchiveWriter::zip({{"A.TXT", "first"}, {"A.TXT", "second"}, {"F", "file"}, {"F/G.TXT", "under a file"}}); },
		nullptr, "", {"skipped 2 duplicate names in 'd.zip': 'A.TXT' and 1 more"}, {{"A.TXT", "first"}, {"F", "file"}}},
	{"Links", "l.tar",
		[] {
			// Type '2' is a symbolic link and '1' a hard link. HARD names a member of this archive
			// and reads as that member's data; SOFT and OUT are the two skipped.
			return ArchiveWriter::tar({{"FILE.TXT", "data"}, {"SOFT", "", '2', "/etc/passwd"}, {"HARD", "", '1', "FILE.TXT"},
				{"OUT", "", '1', "../outside"}});
		},
		nullptr, "", {"skipped 2 links in 'l.tar': 'SOFT' and 1 more"}, {{"FILE.TXT", "data"}, {"HARD", "data"}}},
	{"TooManyMembers", "m.zip",
		[] {
			std::vector<Member> members;
			// Starting at 100 gives each name three digits, so F100 to F102 are the first three
			// both in the archive and in sorted order.
			for (int i = 0; i < 50; ++i)
				members.push_back({"F" + std::to_string(100 + i), "x"});
			return ArchiveWriter::zip(members);
		},
		[](Common::ArchiveSettings &s) { s.limits.maxMembers = 3; }, "", {"'m.zip' holds more than 3 members: the rest are left out"},
		{{"F100", "x"}, {"F101", "x"}, {"F102", "x"}}},
	{"TooManyNameBytes", "m.zip",
		[] { return ArchiveWriter::zip({{"SHORT", "s"}, {std::string(300, 'L'), "l"}, {"AFTER", "a"}}); },
		[](Common::ArchiveSettings &s) { s.limits.nameBytes = 200; }, "", {"'m.zip' holds more than 200 bytes of names: the rest are left out"},
		{{"SHORT", "s"}}},
	{"MultiVolumeZip", "v.zip", multiVolumeZip, nullptr, "multi-volume archives are not supported", {}, {}},
	{"MultiVolumeTar", "v.tar", [] { return ArchiveWriter::tar({{"REST.BIN", "", 'M'}, {"A.TXT", "a"}}, true); }, nullptr,
		"multi-volume archives are not supported", {}, {}},
	{"CueNamingAMissingFile", "g.cue", [] { return std::string("FILE \"none.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"); },
		nullptr, "*", {}, {}},
	{"CueOfAnUnknownMode", "g.cue", [] { return std::string("FILE \"g.bin\" BINARY\n  TRACK 01 MODE9/1234\n    INDEX 01 00:00:00\n"); },
		nullptr, "*", {}, {}},
};

class ArchiveBadInputTest : public testing::TestWithParam<BadCase> {
protected:
	void TearDown() override {
		// The settings and the open volumes are global and would leak into the next test. TearDown
		// runs before `_tree` is destroyed, so the volumes are closed while their files still
		// exist.
		Common::archiveSettings() = Common::ArchiveSettings();
		Common::closeArchiveVolumes();
	}
	TempTree _tree;
};

TEST_P(ArchiveBadInputTest, ListsWhatIsSafeAndWarnsOnce) {
	const BadCase &c = GetParam();
	_tree.file(c.fileName, c.make());
	// Twenty raw sectors of 2352 bytes, written for every case but named just by the cue sheet
	// with the unknown mode. With the image present, that case cannot fail merely because its file
	// is missing.
	_tree.file("g.bin", std::string(2352 * 20, '\0'));
	if (c.settings)
		c.settings(Common::archiveSettings());
	// The log exists before the archive is opened and is compared after the walk, so it covers
	// warnings from listing the members as well as from reading them.
	WarningLog log;
	Common::String failure;
	const Common::FSNode top = Common::openArchive(Common::FSNode(_tree.path(c.fileName)), failure);
	std::map<std::string, std::string> seen;
	// When opening fails `seen` stays empty, which matches the empty listing of the failing cases.
	if (top.exists())
		walk(top, seen);
	if (c.failure == "*") {
		EXPECT_FALSE(top.exists());
		EXPECT_FALSE(failure.empty());
	} else {
		EXPECT_EQ(failure.std(), c.failure);
	}
	EXPECT_EQ(log.warnings, c.warnings);
	EXPECT_EQ(seen, c.listing);
}

// The case's name becomes part of the test's name, so it must be unique in the table and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BadInput, ArchiveBadInputTest, testing::ValuesIn(kBadCases),
	[](const testing::TestParamInfo<BadCase> &info) { return std::string(info.param.name); });

// A plain TEST does not get the fixture's TearDown, so this one closes the volumes itself.
TEST(ArchiveBadInputTest, AScanWritesNothing) {
	TempTree tree;
	tree.file("w.zip", ArchiveWriter::zip({{"../ESCAPE.TXT", "e"}, {"IN.TXT", std::string(1 << 20, 'i'), true}}));
	Common::String failure;
	WarningLog log;
	const Common::FSNode top = Common::openArchive(Common::FSNode(tree.path("w.zip")), failure);
	ASSERT_TRUE(top.exists()) << failure.std();
	std::map<std::string, std::string> seen;
	walk(top, seen);
	std::vector<std::string> entries;
	// The walk has read IN.TXT in full by now, so a member unpacked into the tree would appear
	// here next to w.zip.
	for (const auto &entry : std::filesystem::recursive_directory_iterator(tree.root()))
		entries.push_back(entry.path().filename().string());
	EXPECT_EQ(entries, std::vector<std::string>{"w.zip"});
	// This is where "../ESCAPE.TXT" would land if it were extracted relative to the tree's root.
	EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(tree.root()).parent_path() / "ESCAPE.TXT"));
	Common::closeArchiveVolumes();
}

} // namespace
