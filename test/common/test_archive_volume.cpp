// Archives and disc images seen as directories: each format lists and reads
// as the tree it was made of.

#include "common/archive-volume.h"
#include "common/file-digests.h"
#include "common/fs.h"
#include "common/md5.h"
#include "common/stream.h"

#include "common/archive_fixtures.h"
#include "common/archive_writer.h"
#include "common/cd_image.h"
#include "common/temp_tree.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

using ArchiveFixtures::noise;
using ArchiveFixtures::readAll;
using ArchiveWriter::Member;

// The small collection every format holds.
const std::vector<Member> &collection() {
	// Built at the first call and shared by the tests afterwards, so the 300 KiB of noise is made
	// once. A trailing slash marks a directory, and such members carry no data. DATA.BIN has
	// 307200 bytes and Level.dat 70000; the unpack counts checked further down rely on DATA.BIN
	// alone being above the size the index keeps whole.
	static const std::vector<Member> members = {
		{"GAME/", ""},
		{"GAME/DATA.BIN", noise(300 * 1024, 1)},
		{"GAME/README.TXT", "A game.\n"},
		{"GAME/SUB/", ""},
		{"GAME/SUB/EMPTY.DAT", ""},
		{"GAME/SUB/Level.dat", std::string(70000, 'x')},
	};
	return members;
}

// Every entry below `dir` by inner path: "/" for a directory, else its contents.
void walk(const Common::FSNode &dir, std::map<std::string, std::string> &seen) {
	Common::FSList children;
	// A failed ASSERT returns from this call alone, so the caller goes on with a partial map; the
	// comparison of the maps then fails as well.
	ASSERT_TRUE(dir.getChildren(children, Common::FSNode::kListAll));
	for (const Common::FSNode &child : children) {
		if (child.isDirectory()) {
			// The slash is put back so that the key equals the member name in collection(), as in
			// "GAME/SUB" becoming "GAME/SUB/".
			seen[child.getPathInArchive().std() + "/"] = "";
			walk(child, seen);
		} else {
			// The file is read twice, here for its length and below for its contents. The unpack
			// counter must still rise by no more than one for the big member, so a second read may
			// not unpack it again.
			EXPECT_EQ(child.getFileSize(), static_cast<int64_t>(readAll(child).size())) << child.getPath().toString().std();
			seen[child.getPathInArchive().std()] = readAll(child);
		}
	}
}

// The same map that walk() fills, made from the member list. Being sorted by name, it compares
// equal whatever order a format lists its entries in.
std::map<std::string, std::string> expected(const std::vector<Member> &members) {
	std::map<std::string, std::string> out;
	for (const Member &member : members)
		out[member.name] = member.data;
	return out;
}

// One row of the parameter table. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits; make is a plain function pointer, so builders take no arguments.
struct FormatCase {
	const char *name;
	const char *fileName;
	std::string (*make)();
	bool inPlace; // whether GAME/DATA.BIN lies unchanged in the archive
};

std::string storedZip() {
	return ArchiveWriter::zip(collection());
}

std::string deflatedZip() {
	// A copy, because collection() hands out the one shared list and the other formats need it
	// unchanged.
	std::vector<Member> members = collection();
	for (Member &member : members)
		member.deflate = true;
	return ArchiveWriter::zip(members);
}

std::string plainTar() {
	std::vector<ArchiveWriter::TarMember> members;
	// In tar headers the type flag '5' stands for a directory and '0' for a regular file. The
	// choice hangs on the trailing slash, so a member name may not be empty.
	for (const Member &member : collection())
		members.push_back({member.name, member.data, member.name.back() == '/' ? '5' : '0'});
	return ArchiveWriter::tar(members);
}

std::string storedLha() {
	return ArchiveWriter::lha(collection());
}

// Format and filter are template arguments rather than parameters, so that each pair gives a
// function without arguments that fits FormatCase::make.
template<int Format, int Filter>
std::string byLibarchive() {
	return ArchiveWriter::writeWithLibarchive(Format, Filter, collection());
}

// The last field decides the expected unpack count: 0 where DATA.BIN can be read straight from the
// archive, 1 where it has to be unpacked first. A new format needs a row here and a builder above.
const FormatCase kFormats[] = {
	{"StoredZip", "c.zip", storedZip, true},
	{"DeflatedZip", "c.zip", deflatedZip, false},
	{"Tar", "c.tar", plainTar, true},
	{"SevenZip", "c.7z", byLibarchive<ARCHIVE_FORMAT_7ZIP, ARCHIVE_FILTER_NONE>, false},
	{"TarGzip", "c.tar.gz", byLibarchive<ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, ARCHIVE_FILTER_GZIP>, false},
	{"TarBzip2", "c.tar.bz2", byLibarchive<ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, ARCHIVE_FILTER_BZIP2>, false},
	{"TarXz", "c.tar.xz", byLibarchive<ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, ARCHIVE_FILTER_XZ>, false},
	{"TarZstd", "c.tar.zst", byLibarchive<ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, ARCHIVE_FILTER_ZSTD>, false},
	{"Iso", "c.iso", byLibarchive<ARCHIVE_FORMAT_ISO9660, ARCHIVE_FILTER_NONE>, true},
	{"Lha", "c.lzh", storedLha, false},
	// The name only says which format to try first.
	{"ZipNamedAsImage", "c.iso", storedZip, true},
	{"TarNamedAsZip", "c.zip", plainTar, true},
};

class ArchiveFormatTest : public testing::TestWithParam<FormatCase> {
protected:
	// Opened archives are held outside the fixture, so they would outlive a test. TearDown runs
	// before the members are destroyed, which closes them while _tree still exists.
	void TearDown() override { Common::closeArchiveVolumes(); }
	TempTree _tree;
};

// Writes the archive, opens it, checks how its top presents itself, then walks the whole tree and
// compares it with the source list.
TEST_P(ArchiveFormatTest, ListsAndReadsAsTheTreeItWasMadeOf) {
	_tree.file(GetParam().fileName, GetParam().make());
	Common::String failure;
	const Common::FSNode top = Common::openArchive(Common::FSNode(_tree.path(GetParam().fileName)), failure);
	ASSERT_TRUE(top.exists()) << failure.std();
	EXPECT_TRUE(top.isDirectory());
	EXPECT_TRUE(top.isInArchive());
	EXPECT_EQ(top.getName(), GetParam().fileName);
	// The double slash marks the step into the archive: the top of c.zip has the path of the file
	// followed by "//".
	EXPECT_EQ(top.getPath().toString().std(), _tree.path(GetParam().fileName) + "//");
	// The counter runs on across tests, so the difference over the walk is what counts, not its
	// value.
	const uint64_t unpackedBefore = Common::archiveMembersUnpacked();
	std::map<std::string, std::string> seen;
	walk(top, seen);
	EXPECT_EQ(seen, expected(collection()));
	// Only the one member too large to be kept whole by the index is unpacked.
	EXPECT_EQ(Common::archiveMembersUnpacked() - unpackedBefore, GetParam().inPlace ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Formats, ArchiveFormatTest, testing::ValuesIn(kFormats),
	[](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

// An ISO image in the raw sectors of a BIN, entered through its cue sheet:
// the files are still read in place, from the user data of the sectors.
TEST(ArchiveDiscImageTest, ACueSheetOpensTheImageOfItsDataTrack) {
	const std::string iso = byLibarchive<ARCHIVE_FORMAT_ISO9660, ARCHIVE_FILTER_NONE>();
	// The loop below cuts the image into blocks of 2048 bytes; a remainder would make a short last
	// sector and shift the sizes.
	ASSERT_EQ(iso.size() % 2048, 0u);
	for (const char *mode : {"MODE1/2352", "MODE2/2352"}) {
		SCOPED_TRACE(mode);
		std::string bin;
		for (size_t at = 0; at < iso.size(); at += 2048) {
			const int64_t label = static_cast<int64_t>(at / 2048);
			const std::string user = iso.substr(at, 2048);
			// Both branches fill a sector of 2352 bytes. MODE1 has 16 bytes of sync and header,
			// 2048 of user data and 288 of zeros; MODE2 has 16, a subheader of 8, 2048 and 280.
			// The user data thus begins at byte 16 or 24.
			if (std::string(mode) == "MODE1/2352")
				bin += CdImage::syncAndHeader(label, '\1') + user + std::string(288, '\0');
			else
				bin += CdImage::syncAndHeader(label, '\2') + std::string(8, '\0') + user + std::string(280, '\0');
		}
		TempTree tree;
		tree.file("Game.bin", bin);
		// The index at 00:00:00 puts the start of the track at the first sector of the BIN.
		tree.file("game.cue", std::string("FILE \"Game.bin\" BINARY\n  TRACK 01 ") + mode + "\n    INDEX 01 00:00:00\n");
		Common::String failure;
		const Common::FSNode top = Common::openArchive(Common::FSNode(tree.path("game.cue")), failure);
		ASSERT_TRUE(top.exists()) << failure.std();
		const uint64_t unpackedBefore = Common::archiveMembersUnpacked();
		std::map<std::string, std::string> seen;
		walk(top, seen);
		EXPECT_EQ(seen, expected(collection()));
		EXPECT_EQ(Common::archiveMembersUnpacked(), unpackedBefore);
		// Closed inside the loop, since the tree goes away at the end of each pass and the next
		// mode builds its own.
		Common::closeArchiveVolumes();
	}
}

// Endings match in either case. A bare .gz or .xz is one compressed file and not an archive, and
// ".zip" fails because nothing stands before the ending.
TEST(ArchiveNameTest, ArchiveNamesAreKnownByTheirEndings) {
	for (const char *name : {"a.zip", "A.ZIP", "a.7z", "a.tar", "a.tar.gz", "a.TGZ", "a.tar.bz2", "a.tbz2", "a.tbz", "a.tar.xz",
		     "a.txz", "a.tar.zst", "a.tzst", "a.lha", "a.LZH", "a.iso", "a.cue"})
		EXPECT_TRUE(Common::isArchiveName(name)) << name;
	for (const char *name : {"a.bin", "a.gz", "a.xz", "zip", ".zip", "a.zip.001", "a.rar", "a.img"})
		EXPECT_FALSE(Common::isArchiveName(name)) << name;
}

} // namespace

namespace {

// Keeps the order in which the children are listed, so the tests using it check order as well as
// names.
std::vector<std::string> topNames(const Common::FSNode &top) {
	std::vector<std::string> names;
	Common::FSList children;
	top.getChildren(children, Common::FSNode::kListAll);
	for (const Common::FSNode &child : children)
		names.push_back(child.getName().std());
	return names;
}

// Names are kept as the format gives them: UTF-8 where it says so, else
// the bytes as they are, never recoded by guess.
TEST(ArchiveNameTest, ZipNamesKeepTheirBytes) {
	TempTree tree;
	// The bytes C3 A9 are an e with acute accent in UTF-8. C9 followed by a full stop is no valid
	// UTF-8 but a capital E with acute accent in Latin-1, so recoding either name would change its
	// bytes.
	tree.file("n.zip", ArchiveWriter::zip({{"Caf\xc3\xa9.txt", "utf8", false, true}, {"CAF\xc9.TXT", "latin", false, false}}));
	Common::String failure;
	const Common::FSNode top = Common::openArchive(Common::FSNode(tree.path("n.zip")), failure);
	ASSERT_TRUE(top.exists()) << failure.std();
	EXPECT_EQ(topNames(top), (std::vector<std::string>{"Caf\xc3\xa9.txt", "CAF\xc9.TXT"}));
	EXPECT_EQ(readAll(top.getChild("CAF\xc9.TXT")), "latin");
	Common::closeArchiveVolumes();
}

// An ISO image made by another writer, with Joliet and Rock Ridge names
// (long, mixed case, not ASCII) that plain ISO 9660 names cannot hold.
TEST(ArchiveNameTest, IsoImagesGiveTheirJolietAndRockRidgeNames) {
	// The shell's status is nonzero when the tool is not found, and the test is then skipped
	// rather than failed.
	if (std::system("command -v xorriso >/dev/null 2>&1") != 0)
		GTEST_SKIP() << "xorriso is not installed";
	TempTree tree;
	tree.file("src/Long Mixed-Case Name.txt", "long");
	tree.file("src/Dir\xc3\xa9/inner.dat", "inner");
	for (const char *names : {"-J", "-R"}) {
		SCOPED_TRACE(names);
		// The option goes into the file name, giving image-J.iso and image-R.iso, so the second
		// pass opens a different path while the first archive is still open.
		const std::string image = tree.path(std::string("image") + names + ".iso");
		const std::string command = "xorriso -as mkisofs " + std::string(names) + " -quiet -o '" + image + "' '" + tree.path("src") + "' >/dev/null 2>&1";
		ASSERT_EQ(std::system(command.c_str()), 0);
		Common::String failure;
		const Common::FSNode top = Common::openArchive(Common::FSNode(image), failure);
		ASSERT_TRUE(top.exists()) << failure.std();
		EXPECT_EQ(topNames(top), (std::vector<std::string>{"Dir\xc3\xa9", "Long Mixed-Case Name.txt"}));
		EXPECT_EQ(readAll(top.getChild("Dir\xc3\xa9").getChild("inner.dat")), "inner");
	}
	Common::closeArchiveVolumes();
}

// A scan gives the warnings about an archive's inside with the archive's top
// or a directory the user named, whichever directory first opens it.
TEST(ArchiveWarningsTest, TheInsideIsWarnedOfWithTheTopOrANamedDirectory) {
	TempTree tree;
	// The third member would climb out of the archive through "..", so it is left out and
	// reported; the other two stay reachable.
	tree.file("u.zip", ArchiveWriter::zip({{"A/", ""}, {"A/GAME.DAT", "a"}, {"../EVIL.TXT", "e"}}));
	const std::string top = tree.path("u.zip") + "//";
	const std::string warned = "skipped 1 member with an unsafe name in 'u.zip': '../EVIL.TXT'";
	struct Case {
		std::string examined;
		bool named;
		bool warns;
	};
	// The same directory A is opened in each case, and just the examined location varies. Nothing
	// examined, the top, and A when named by the user give the warning; A when merely come across
	// in a scan does not.
	const std::vector<Case> cases = {
		{"", false, true},
		{top, false, true},
		{top + "A", true, true},
		{top + "A", false, false},
	};
	for (const Case &c : cases) {
		// Without this the archive would still be open from the case before, and the case would
		// not show what a first opening does.
		Common::closeArchiveVolumes();
		WarningLog log;
		Common::setExaminedLocation(c.examined, c.named);
		Common::String failure;
		EXPECT_TRUE(Common::nodeAtLocation(top + "A", failure).isDirectory()) << failure.c_str();
		// The examined location is global, so it is cleared before the next case or another test
		// can see it.
		Common::setExaminedLocation(Common::String(), false);
		// Whole lists are compared, so a repeated or additional warning fails the case just as a
		// missing one does.
		EXPECT_EQ(c.warns ? std::vector<std::string>{warned} : std::vector<std::string>{}, log.warnings)
			<< c.examined << " " << c.named;
	}
	Common::closeArchiveVolumes();
}

} // namespace
