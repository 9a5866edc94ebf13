// Nodes inside archives through the host's file layer: locations, parents,
// nesting, FSDirectory, File, digests and how members are read.

#include "common/archive-volume.h"
#include "common/archive.h"
#include "common/detection-scope.h"
#include "common/file-digests.h"
#include "common/file.h"
#include "common/fs-observer.h"
#include "common/fs.h"
#include "common/md5.h"
#include "common/memstream.h"
#include "common/stream.h"

#include "common/archive_fixtures.h"
#include "common/archive_writer.h"
#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <memory>

namespace {

using ArchiveFixtures::noise;
using ArchiveFixtures::readAll;
using ArchiveWriter::Member;

// Gives the expected digest from bytes in memory, without going through the archive layer, so that
// computeFileDigest is checked against an independent read of the same data.
std::string md5Of(const std::string &data) {
	Common::MemoryReadStream stream(reinterpret_cast<const uint8_t *>(data.data()), static_cast<uint32_t>(data.size()));
	return Common::computeStreamMD5AsString(stream).std();
}

// Nests one ZIP in another: all.zip holds games/inner.zip, which holds the GAME directory. Each
// test gets a fresh tree, and TearDown resets the global settings and closes the volumes before
// that tree is removed.
class ArchiveNodeTest : public testing::Test {
protected:
	void SetUp() override {
		// The inner archive is kept as a string so that a test can compare its length with the
		// size the outer archive reports for it. GAME/SUB/ is a directory entry with nothing in
		// it.
		_inner = ArchiveWriter::zip({{"GAME/README.TXT", "A game.\n", true}, {"GAME/DATA.BIN", _data, true}, {"GAME/SUB/", ""}});
		_tree.file("all.zip", ArchiveWriter::zip({{"games/inner.zip", _inner}, {"games/notes.txt", "notes"}}));
	}
	void TearDown() override {
		Common::archiveSettings() = Common::ArchiveSettings();
		Common::closeArchiveVolumes();
	}
	// Uses EXPECT because gtest's ASSERT macros cannot return a value from a function. On failure
	// the caller gets a node that does not exist and the test goes on.
	Common::FSNode at(const std::string &location) {
		Common::String failure;
		Common::FSNode node = Common::nodeAtLocation(Common::String(location.c_str()), failure);
		EXPECT_TRUE(node.exists()) << location << ": " << failure.std();
		return node;
	}

	TempTree _tree;
	std::string _data = noise(200 * 1024, 7);
	std::string _inner;
};

TEST_F(ArchiveNodeTest, NestedLocationsWalkIntoEachArchive) {
	const std::string outer = _tree.path("all.zip");
	// Each "//" after an archive steps into it: all.zip on disk, then games/inner.zip within it,
	// then the member. getPathInArchive counts from the innermost archive alone, hence
	// "GAME/README.TXT".
	const Common::FSNode readme = at(outer + "//games/inner.zip//GAME/README.TXT");
	EXPECT_EQ(readAll(readme), "A game.\n");
	EXPECT_EQ(readme.getName(), "README.TXT");
	EXPECT_EQ(readme.getPathInArchive(), "GAME/README.TXT");
	EXPECT_FALSE(readme.isSymlink());
	EXPECT_FALSE(readme.isWritable());

	// getArchiveFile goes out one archive at a time: from the member to inner.zip, from there to
	// all.zip on disk, and from there to a node that does not exist, which ends a loop over the
	// levels.
	const Common::FSNode innerFile = readme.getArchiveFile();
	EXPECT_EQ(innerFile.getPath().toString().std(), outer + "//games/inner.zip");
	EXPECT_TRUE(innerFile.isRegularFile());
	EXPECT_EQ(innerFile.getFileSize(), static_cast<int64_t>(_inner.size()));
	EXPECT_EQ(innerFile.getArchiveFile().getPath().toString().std(), outer);
	EXPECT_FALSE(innerFile.getArchiveFile().isInArchive());
	EXPECT_FALSE(innerFile.getArchiveFile().getArchiveFile().exists());

	// Up from the member: its directory, the top, then the directory holding the inner archive.
	const Common::FSNode game = readme.getParent();
	EXPECT_EQ(game.getPath().toString().std(), outer + "//games/inner.zip//GAME");
	const Common::FSNode top = game.getParent();
	// The trailing "//" tells the top directory of inner.zip from the file inner.zip, whose
	// location is the same without it.
	EXPECT_EQ(top.getPath().toString().std(), outer + "//games/inner.zip//");
	EXPECT_EQ(top.getName(), "inner.zip");
	// The parent of an archive's top is the directory that holds the archive file, so going up
	// passes over the file node itself.
	EXPECT_EQ(top.getParent().getPath().toString().std(), outer + "//games");
	EXPECT_EQ(top.getChild("GAME").getChild("README.TXT").getPath(), readme.getPath());
	EXPECT_EQ(top.getChild("GAME/README.TXT").getPath(), readme.getPath());

	// After a directory, "//" is an ordinary separator.
	const Common::FSNode plain = at(_tree.root() + "//all.zip");
	EXPECT_FALSE(plain.isInArchive());
	EXPECT_TRUE(plain.isRegularFile());
}

// The reason quotes the archive in which the search stopped: all.zip when the inner archive is
// missing, inner.zip when the member is. In the third case notes.txt exists, but the "//" after it
// asks for it to be opened as an archive.
TEST_F(ArchiveNodeTest, MissingNamesAndPartsFailWithAReason) {
	const std::string outer = _tree.path("all.zip");
	struct Case {
		std::string location;
		std::string failure;
	};
	const Case cases[] = {
		{outer + "//games/none.zip//GAME", "no 'games/none.zip' in 'all.zip'"},
		{outer + "//games/inner.zip//GAME/NONE", "no 'GAME/NONE' in 'inner.zip'"},
		{outer + "//games/notes.txt//x", "not an archive or disc image"},
	};
	for (const Case &c : cases) {
		Common::String failure;
		EXPECT_FALSE(Common::nodeAtLocation(Common::String(c.location.c_str()), failure).exists()) << c.location;
		EXPECT_EQ(failure.std(), c.failure) << c.location;
	}
	const Common::FSNode game = at(outer + "//games/inner.zip//GAME/");
	// A missing child is still a usable node: it knows its parent, reports a size of -1 and gives
	// a null stream. A directory gives a null stream too, so callers must check the pointer in
	// both cases.
	const Common::FSNode missing = game.getChild("NONE");
	EXPECT_FALSE(missing.exists());
	EXPECT_FALSE(missing.isRegularFile());
	EXPECT_EQ(missing.getFileSize(), -1);
	EXPECT_EQ(missing.createReadStream(), nullptr);
	EXPECT_EQ(missing.getParent().getPath(), game.getPath());
	EXPECT_EQ(game.createReadStream(), nullptr);
}

TEST(ArchiveLocationTest, SplitsAtEachArchiveSeparator) {
	struct Case {
		const char *location;
		std::vector<std::string> parts;
	};
	// Nothing here creates these paths, so splitting must not need the archives to exist. A
	// trailing "//" yields an empty last part, which stands for the archive's top.
	const Case cases[] = {
		{"/c/games/sky", {"/c/games/sky"}},
		{"/c/games/sky.zip//", {"/c/games/sky.zip", ""}},
		{"/c/games/sky.zip//sky/SKY.DNR", {"/c/games/sky.zip", "sky/SKY.DNR"}},
		{"/c/all.zip//games/sky.zip//sky", {"/c/all.zip", "games/sky.zip", "sky"}},
		{"rel.iso//", {"rel.iso", ""}},
	};
	for (const Case &c : cases) {
		const Common::Array<Common::String> parts = Common::splitLocation(c.location);
		std::vector<std::string> got;
		for (const Common::String &part : parts)
			got.push_back(part.std());
		EXPECT_EQ(got, c.parts) << c.location;
	}
}

TEST_F(ArchiveNodeTest, DirectoriesFilesAndDigestsWorkOnMembers) {
	const Common::FSNode top = at(_tree.path("all.zip") + "//games/inner.zip//");
	// The depth has to reach the files in GAME, one level below the top. Lookup ignores case, so
	// "game/readme.txt" is found, but it does not resolve "..": the second name fails although it
	// would lead to the same file.
	Common::FSDirectory dir(top, 3);
	EXPECT_TRUE(dir.hasFile("game/readme.txt"));
	EXPECT_FALSE(dir.hasFile("GAME/../GAME/README.TXT"));
	Common::Array<Common::Path> members;
	EXPECT_EQ(dir.listMatchingMembers(members, "GAME/*.BIN"), 1);

	Common::File file;
	ASSERT_TRUE(file.open(dir.getMemberNode("GAME/DATA.BIN")));
	EXPECT_EQ(file.size(), static_cast<int64_t>(_data.size()));
	file.close();

	// SearchMan is global, so it is cleared before use and again afterwards. Adding GAME itself
	// makes its files reachable by bare name, as "DATA.BIN".
	SearchMan.clear();
	SearchMan.addDirectory("inner", top.getChild("GAME"));
	EXPECT_TRUE(Common::File::exists("DATA.BIN"));
	ASSERT_TRUE(file.open(Common::Path("README.TXT")));
	EXPECT_EQ(file.readLine().std(), "A game.");
	file.close();
	SearchMan.clear();

	const Common::FSNode data = top.getChild("GAME").getChild("DATA.BIN");
	// The digests must be the same with and without a DetectionScope. Within one scope the first
	// 5000 bytes and then the whole file are asked for, so the answer for one length must not be
	// given for the other.
	for (bool scoped : {false, true}) {
		std::unique_ptr<Common::DetectionScope> scope(scoped ? new Common::DetectionScope() : nullptr);
		int64_t size = 0;
		Common::String md5;
		// The length limits just the digest: the size returned is still that of the whole member,
		// 204800 bytes. A length of 0 digests everything.
		ASSERT_TRUE(Common::computeFileDigest(data, 5000, size, md5));
		EXPECT_EQ(size, static_cast<int64_t>(_data.size()));
		EXPECT_EQ(md5.std(), md5Of(_data.substr(0, 5000)));
		ASSERT_TRUE(Common::computeFileDigest(data, 0, size, md5));
		EXPECT_EQ(md5.std(), md5Of(_data));
	}
}

// Counts the files opened and the reads of them, by path.
class OpenCounter : public Common::FSObserver {
public:
	// Keeps the paths in the order of the calls, so a file opened twice would appear twice.
	void opened(const Common::String &path) override { openedPaths.push_back(path.std()); }
	std::vector<std::string> openedPaths;
};

// A stored member is a range of the archive: changing those bytes on disk
// changes what the member reads, and nothing is decompressed. A deflated
// member's leading bytes come from the index; its whole data from one
// decompression, reused by later streams.
TEST(ArchiveReadingTest, StoredMembersAreReadInPlacePackedOnesUnpackedOnce) {
	TempTree tree;
	const std::string stored = noise(100 * 1024, 3);
	const std::string packed = noise(300 * 1024, 4);
	tree.file("c.zip", ArchiveWriter::zip({{"STORED.BIN", stored}, {"PACKED.BIN", packed, true}}));
	Common::String failure;
	const Common::FSNode top = Common::openArchive(Common::FSNode(tree.path("c.zip")), failure);
	ASSERT_TRUE(top.exists()) << failure.std();

	// The counter runs on for the life of the process, so the checks below compare with this
	// starting value.
	const uint64_t unpackedBefore = Common::archiveMembersUnpacked();
	{
		std::fstream archive(tree.path("c.zip"), std::ios::in | std::ios::out | std::ios::binary);
		// A ZIP local header has 30 fixed bytes, then the name. STORED.BIN is the first member and
		// its name has 10 letters, so its data starts at 40 and this writes at 50, ten bytes in.
		// An extra field in the header would shift that.
		archive.seekp(30 + std::string("STORED.BIN").size() + 10);
		archive.write("CHANGED", 7);
	}
	// The block above has closed the file, so the new bytes are written out before this read.
	const std::string read = readAll(top.getChild("STORED.BIN"));
	EXPECT_EQ(read.substr(0, 10), stored.substr(0, 10));
	EXPECT_EQ(read.substr(10, 7), "CHANGED");

	std::unique_ptr<Common::SeekableReadStream> leading(top.getChild("PACKED.BIN").createReadStream());
	uint8_t head[1000];
	ASSERT_EQ(leading->read(head, sizeof(head)), sizeof(head));
	EXPECT_EQ(std::string(reinterpret_cast<char *>(head), sizeof(head)), packed.substr(0, 1000));
	// Reading 1000 bytes of the packed member must not start a decompression. The two full reads
	// that follow share a single one, which raises the count by 1.
	EXPECT_EQ(Common::archiveMembersUnpacked(), unpackedBefore);

	EXPECT_EQ(readAll(top.getChild("PACKED.BIN")), packed);
	EXPECT_EQ(readAll(top.getChild("PACKED.BIN")), packed);
	EXPECT_EQ(Common::archiveMembersUnpacked(), unpackedBefore + 1);

	OpenCounter counter;
	{
		Common::FSObserverGuard guard(counter);
		// Creating the stream is enough to report the open; nothing is read. The one path reported
		// is the member's location, with no separate entry for c.zip.
		delete top.getChild("PACKED.BIN").createReadStream();
	}
	EXPECT_EQ(counter.openedPaths, std::vector<std::string>{tree.path("c.zip") + "//PACKED.BIN"});
	Common::closeArchiveVolumes();
}

// The descriptors of the process that name an unlinked file.
int unlinkedFiles() {
	// Linux lists a process's descriptors in /proc/self/fd as symbolic links, and the target of an
	// unlinked file ends in "(deleted)". Callers compare two counts, so unlinked files that were
	// already open do not matter.
	int count = 0;
	DIR *fds = ::opendir("/proc/self/fd");
	while (struct dirent *entry = fds ? ::readdir(fds) : nullptr) {
		char target[512];
		// readlinkat does not end the text with a null byte, so the string is built from the
		// length. It fails for "." and "..", which are not links, and the length check drops them.
		const ssize_t length = ::readlinkat(::dirfd(fds), entry->d_name, target, sizeof(target) - 1);
		if (length > 0 && std::string(target, static_cast<size_t>(length)).find("(deleted)") != std::string::npos)
			++count;
	}
	if (fds)
		::closedir(fds);
	return count;
}

TEST(ArchiveReadingTest, AMemberPastTheMemoryBoundGoesToAnUnlinkedTemporaryFile) {
	TempTree tree;
	const std::string packed = noise(600 * 1024, 5);
	tree.file("c.tar.xz", ArchiveWriter::writeWithLibarchive(ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, ARCHIVE_FILTER_XZ, {{"BIG.BIN", packed}}));
	// At 100 KiB the bound is a sixth of the member, so its data cannot be held in memory whole.
	Common::archiveSettings().memoryBound = 100 * 1024;
	Common::String failure;
	const Common::FSNode top = Common::openArchive(Common::FSNode(tree.path("c.tar.xz")), failure);
	ASSERT_TRUE(top.exists()) << failure.std();
	const int before = unlinkedFiles();
	std::unique_ptr<Common::SeekableReadStream> stream(top.getChild("BIG.BIN").createReadStream());
	// The seek lands well past the bound, and the 100 KiB read from there run exactly to the
	// member's end at 600 KiB, so the tail checked lies beyond what memory may hold.
	ASSERT_TRUE(stream->seek(500 * 1024));
	std::string tail(100 * 1024, '\0');
	EXPECT_EQ(stream->read(tail.data(), static_cast<uint32_t>(tail.size())), tail.size());
	EXPECT_EQ(tail, packed.substr(500 * 1024));
	// Counted while the stream and the volume are still open, since an unlinked file exists only
	// as long as a descriptor holds it.
	EXPECT_EQ(unlinkedFiles(), before + 1);
	Common::archiveSettings() = Common::ArchiveSettings();
	Common::closeArchiveVolumes();
}

// Reaching a member of a solid archive decompresses all before it, so one
// more pass unpacks every packed member: in memory up to the bound, the rest
// in one temporary file. A ZIP's pass reaches just the members asked for,
// going on while they are asked for in archive order.
TEST(ArchiveReadingTest, ASolidArchiveIsPassedOverOnceMoreAtMost) {
	TempTree tree;
	std::vector<Member> members;
	for (uint32_t i = 0; i < 3; ++i)
		members.push_back({"M" + std::to_string(i) + ".BIN", noise(300 * 1024, 20 + i), true});
	tree.file("s.7z", ArchiveWriter::writeWithLibarchive(ARCHIVE_FORMAT_7ZIP, ARCHIVE_FILTER_NONE, members));
	tree.file("s.zip", ArchiveWriter::zip(members));
	// One 300 KiB member fits in 400 KiB but two do not. The pass over the 7z can therefore keep
	// one in memory and puts the others in its one temporary file, while a ZIP member taken alone
	// stays under the bound.
	Common::archiveSettings().memoryBound = 400 * 1024;
	struct Case {
		const char *file;
		int rounds;
		bool backwards;
		uint64_t passes;
		int temporaryFiles;
	};
	// The 7z is read backwards twice, six reads in all, and still needs one pass. The ZIP needs
	// one pass for three reads in archive order, but three when read from the last member to the
	// first, because each step back starts again.
	for (const Case &c : {Case{"s.7z", 2, true, 1, 1}, Case{"s.zip", 1, false, 1, 0}, Case{"s.zip", 1, true, 3, 0}}) {
		SCOPED_TRACE(c.file);
		Common::String failure;
		const Common::FSNode top = Common::openArchive(Common::FSNode(tree.path(c.file)), failure);
		ASSERT_TRUE(top.exists()) << failure.std();
		// Both starting values are taken after the archive is opened, so work done by opening it
		// is left out of the differences.
		const uint64_t before = Common::archiveMembersUnpacked();
		const int filesBefore = unlinkedFiles();
		for (int round = 0; round < c.rounds; ++round)
			for (size_t i = 0; i < members.size(); ++i) {
				// Backwards, i = 0 picks members[2] and i = 2 picks members[0].
				const Member &member = members[c.backwards ? members.size() - 1 - i : i];
				EXPECT_EQ(readAll(top.getChild(member.name.c_str())), member.data) << member.name;
			}
		EXPECT_EQ(Common::archiveMembersUnpacked() - before, c.passes);
		EXPECT_EQ(unlinkedFiles() - filesBefore, c.temporaryFiles);
		// s.zip is used by two cases. Closing the volumes here makes the backwards case start
		// afresh instead of finding data left by the forward one.
		Common::closeArchiveVolumes();
	}
	Common::archiveSettings() = Common::ArchiveSettings();
	Common::closeArchiveVolumes();
}

} // namespace
