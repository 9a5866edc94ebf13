/*
 * Exercises ScummDiskImage, which presents a pair of C64 or Apple IIgs disk images as numbered
 * .LFL members: 00.LFL is the index, the other numbers are rooms. The helpers assemble directory
 * tables and room data as byte strings, Image places them at chosen disk offsets, and the fixture
 * writes the images where the reader looks for them. A test then normally constructs a reader,
 * calls open() with disk 1, openSubFile() with a member name, and compares the size and bytes with
 * an expectation built from the same strings. Member bytes are expected inverted relative to the
 * disk. Fatal errors are caught and compared as text.
 */
#include "engines/scumm/file_disk.h"

#include "common/archive.h"
#include "common/md5.h"
#include "common/textconsole.h"

#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Scumm::ScummDiskImage;

// SetUp() and TearDown() must use the same name, or the directory would stay registered for later
// tests.
constexpr const char *kSearchEntry = "tmpDiskImgDir";
// A 35-track 1541 disk has 683 sectors of 256 bytes: 683 * 256 = 174848.
constexpr size_t kC64DiskSize = 174848;
// 35 tracks of 16 sectors of 256 bytes: 35 * 16 * 256 = 143360.
constexpr size_t kApple2gsDiskSize = 143360;

// Sizes of a game's directory tables, as the disks hold them.
struct GameShape {
	// An object takes one byte in the tables. A room takes three (disk, sector, track), and so
	// does a costume, script or sound.
	int objects, rooms, costumes, scripts, sounds;
};
constexpr GameShape kManiac{256, 55, 25, 160, 70};
constexpr GameShape kManiacDemo{256, 55, 25, 55, 40};
constexpr GameShape kZak{775, 59, 38, 155, 127};

// Overrides where one room lies. The disk byte is stored as given, so the character '1' and the
// number 1 make different tables.
struct RoomPlace {
	int room;
	uint8_t disk;
	uint8_t track;
	uint8_t sector;
};

// Fields not set here keep their value-initialised defaults. Any number other than 6 gets the id
// "zak"; the tests use 6 and 14.
Scumm::GameSettings settings(uint8_t gameNumber, uint32_t features, int32_t platform) {
	Scumm::GameSettings game{};
	game.gameId = gameNumber == 6 ? "maniac" : "zak";
	game.gameNumber = gameNumber;
	game.features = features;
	game.platform = platform;
	return game;
}

// Low byte first: 0x0A31 becomes the bytes 31 0A. The braces build a string of exactly two
// characters, so le16(0) is two zero bytes and not an empty string.
std::string le16(uint16_t value) {
	return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// Works on its own copy, so the caller's string stays as it was. Inverting twice gives the
// original back.
std::string inverted(std::string bytes) {
	for (char &c : bytes)
		c = static_cast<char>(c ^ 0xFF);
	return bytes;
}

// Directory tables with recognisable filler; every room on disk '1' at
// track 1, sector 0 unless placed otherwise.
std::string directoryTables(const GameShape &shape, const std::vector<RoomPlace> &places = {}) {
	// A place's room number indexes this vector directly, so it must be below shape.rooms.
	std::vector<RoomPlace> rooms(shape.rooms, RoomPlace{0, '1', 1, 0});
	for (const RoomPlace &place : places)
		rooms[place.room] = place;

	std::string tables;
	for (int i = 0; i < shape.objects; ++i)
		tables += static_cast<char>(i * 7 + 1);
	// The disk bytes of all rooms come first, as a table of their own. The sector and track pairs
	// follow in a second table, sector before track.
	for (const RoomPlace &room : rooms)
		tables += static_cast<char>(room.disk);
	for (const RoomPlace &room : rooms) {
		tables += static_cast<char>(room.sector);
		tables += static_cast<char>(room.track);
	}
	// The three remaining tables lie end to end, so one run of filler covers them. For Maniac that
	// is 3 * (25 + 160 + 70) = 765 bytes, for 1186 in all.
	for (int i = 0; i < 3 * (shape.costumes + shape.scripts + shape.sounds); ++i)
		tables += static_cast<char>(i * 13 + 5);
	return tables;
}

// Contents of one disk, zero-filled at first. Calls to put() can be chained, and a later one
// overwrites an earlier one where they overlap.
class Image {
public:
	explicit Image(size_t size) : bytes(size, '\0') {}
	Image &put(size_t offset, const std::string &data) {
		// Data reaching past the end enlarges the image: 1188 bytes put at 0 into an Image(1000)
		// make it 1188 bytes long. Tests that want a short disk must therefore put little into it.
		if (bytes.size() < offset + data.size())
			bytes.resize(offset + data.size());
		bytes.replace(offset, data.size(), data);
		return *this;
	}
	std::string bytes;
};

// C64 and Apple IIgs disks of one game written into a scratch directory that
// is registered as the readers' search entry for the test's duration.
class ScummDiskImageTest : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		SearchMan.addDirectory(kSearchEntry, Common::FSNode(Common::String(tree.root().c_str())));
	}
	void TearDown() override { SearchMan.remove(kSearchEntry); }

	// Tests reuse file names and rely on a second write replacing the first.
	void write(const std::string &name, const Image &image) { tree.file(name, image.bytes); }

	// A C64 pair: disk 1 with the signature and the tables, disk 2 with
	// its signature.
	void writeC64Pair(const std::string &tables) {
		write("maniac1.d64", Image(kC64DiskSize).put(0, le16(0x0A31) + tables));
		write("maniac2.d64", Image(kC64DiskSize).put(0, le16(0x0132)));
	}

	// Reads from the current position, so call it right after openSubFile(). A member must be
	// open, because a size of -1 would become a huge string length. Cutting the string to the
	// count actually read makes a short read show up as a mismatch.
	static std::string member(ScummDiskImage &reader) {
		std::string out(static_cast<size_t>(reader.size()), '\0');
		out.resize(reader.read(out.data(), static_cast<uint32_t>(out.size())));
		return out;
	}

	// Returns the error text the call ended with, or a marker that equals no expected message, so
	// a call that wrongly succeeds fails the comparison.
	static std::string guardedError(const std::function<void()> &call) {
		Common::String message;
		if (Common::callGuarded(call, message))
			return "<no error>";
		return message.c_str();
	}

	TempTree tree;
};

struct IndexCase {
	const char *label;
	uint8_t gameNumber;
	uint32_t features;
	int32_t platform;
	GameShape shape;
	size_t diskSize;
	// Where the signature stands on disk 1; the tables follow directly after its two bytes.
	size_t disk1Offset;
	size_t disk2Offset;
	uint16_t disk2Signature;
	const char *disk1;
	const char *disk2;
	// When false, the file named as disk 2 does not exist, so open() must succeed without it.
	bool writesDisk2;
	// The two inverted bytes expected before the tables: CD FE is 32 01 inverted, CD FF is 32 00.
	// It is a C string, so it cannot hold a zero byte.
	const char *header;
	int64_t expectedSize;
};

// The expected size is 2 + objects + 3 * (rooms + costumes + scripts + sounds). For Maniac: 2 +
// 256 + 3 * (55 + 25 + 160 + 70) = 1188.
const IndexCase kIndexCases[] = {
	{"C64 maniac", 6, 0, Common::kPlatformC64, kManiac, kC64DiskSize, 0, 0, 0x0132, "maniac1.d64", "maniac2.d64", true, "\xCD\xFE", 1188},
	{"C64 demo", 6, Scumm::FeatureDemo, Common::kPlatformC64, kManiacDemo, kC64DiskSize, 0, 0, 0, "maniacdemo.d64", "nodisk2.d64", false, "\xCD\xFE", 783},
	{"C64 zak", 14, 0, Common::kPlatformC64, kZak, kC64DiskSize, 0, 0, 0x0132, "zak1.d64", "zak2.d64", true, "\xCD\xFE", 1914},
	{"Apple IIgs maniac", 6, 0, Common::kPlatformApple2GS, kManiac, kApple2gsDiskSize, 142080, 143104, 0x0032, "maniac1.dsk", "maniac2.dsk", true, "\xCD\xFF", 1188},
};

TEST_F(ScummDiskImageTest, IndexIsTheHeaderAndTheInvertedTables) {
	for (const IndexCase &c : kIndexCases) {
		SCOPED_TRACE(c.label);
		const std::string tables = directoryTables(c.shape);
		// The signatures also stand at 0 of the Apple IIgs disks, so that
		// reading there would produce another index.
		write(c.disk1, Image(c.diskSize).put(0, le16(0x0A31) + std::string(4000, '\x55')).put(c.disk1Offset, le16(0x0A31) + tables));
		if (c.writesDisk2)
			write(c.disk2, Image(c.diskSize).put(0, le16(0x0132)).put(c.disk2Offset, le16(c.disk2Signature)));

		ScummDiskImage reader(c.disk1, c.disk2, settings(c.gameNumber, c.features, c.platform));
		ASSERT_TRUE(reader.open(Common::Path(c.disk1)));
		ASSERT_TRUE(reader.openSubFile("00.LFL"));
		const std::string expected = std::string(c.header) + inverted(tables);
		// Checks the test's own tables against the literal size first, so a mistake in
		// directoryTables() is not blamed on the reader.
		ASSERT_EQ(c.expectedSize, static_cast<int64_t>(expected.size()));
		EXPECT_EQ(c.expectedSize, reader.size());
		EXPECT_EQ(expected, member(reader));
		// member() has read to the end; without going back, the checksum would cover no bytes.
		EXPECT_TRUE(reader.seek(0));
		EXPECT_EQ(Common::computeMD5AsString(expected.data(), expected.size()), Common::computeStreamMD5AsString(reader));
	}
}

TEST_F(ScummDiskImageTest, ReadAppliesTheMaskByte) {
	writeC64Pair(directoryTables(kManiac));
	ScummDiskImage reader("maniac1.d64", "maniac2.d64", settings(6, 0, Common::kPlatformC64));
	ASSERT_TRUE(reader.open(Common::Path("maniac1.d64")));
	ASSERT_TRUE(reader.openSubFile("00.LFL"));
	// Replaces the inversion that openSubFile() sets up, so the same member now comes out as the
	// plain bytes 32 01 and the uninverted tables.
	reader.setMaskByte(0xFF);
	EXPECT_EQ(std::string("\x32\x01") + directoryTables(kManiac), member(reader));
}

// A room's resources as they lie on the disk: lengths (with empty slots
// before some of them) and data, followed by bytes of the next room.
std::string roomBytes(int resources, std::string &expectedRaw) {
	std::string raw;
	for (int i = 0; i < resources; ++i) {
		// Slots 0, 5, 10 and so on are preceded by two empty entries of FFFF, which count towards
		// the room's size.
		if (i % 5 == 0)
			raw += le16(0xFFFF) + le16(0xFFFF);
		// The length includes its own two bytes, so 2 means no data. Resource 1 gets 2 + 3 = 5:
		// the length and the three bytes 41 42 43.
		const uint16_t length = static_cast<uint16_t>(2 + (i * 3) % 11);
		raw += le16(length);
		for (int b = 0; b < length - 2; ++b)
			raw += static_cast<char>(0x40 + i + b);
	}
	// The caller gets the room without the trailing resource, which a reader that walks one
	// resource too far would include.
	expectedRaw = raw;
	return raw + le16(6) + "next";
}

struct RoomCase {
	const char *label;
	uint8_t gameNumber;
	int32_t platform;
	GameShape shape;
	RoomPlace place;
	int resources;
	// Byte offset on the disk, worked out by hand from the track and sector. The Apple IIgs case
	// counts tracks from 0 with 16 sectors each, so track 3, sector 5 is sector 48 + 5.
	size_t roomOffset;
};

// The resource counts must match what the reader expects for that room. Room 53 has none, so its
// member opens with size 0.
const RoomCase kRoomCases[] = {
	// Track 19 begins at sector 376 of a 1541 disk.
	{"C64 zak room 1 on disk 2", 14, Common::kPlatformC64, kZak, {1, '2', 19, 3}, 29, (376 + 3) * 256},
	{"Apple IIgs maniac room 1", 6, Common::kPlatformApple2GS, kManiac, {1, 1, 3, 5}, 11, (48 + 5) * 256},
	{"C64 maniac room 53", 6, Common::kPlatformC64, kManiac, {53, '1', 20, 0}, 0, 395 * 256},
};

TEST_F(ScummDiskImageTest, RoomHoldsItsResourcesInverted) {
	for (const RoomCase &c : kRoomCases) {
		SCOPED_TRACE(c.label);
		const bool apple = c.platform == Common::kPlatformApple2GS;
		const size_t diskSize = apple ? kApple2gsDiskSize : kC64DiskSize;
		const size_t offset1 = apple ? 142080 : 0;
		std::string expectedRaw;
		const std::string room = roomBytes(c.resources, expectedRaw);

		// Only the character '2' puts the room on disk 2; '1' and the number 1 both mean disk 1.
		Image disk1(diskSize);
		disk1.put(offset1, le16(0x0A31) + directoryTables(c.shape, {c.place}));
		Image disk2(diskSize);
		disk2.put(apple ? 143104 : 0, le16(apple ? 0x0032 : 0x0132));
		(c.place.disk == '2' ? disk2 : disk1).put(c.roomOffset, room);
		write("game1.img", disk1);
		write("game2.img", disk2);

		ScummDiskImage reader("game1.img", "game2.img", settings(c.gameNumber, 0, c.platform));
		ASSERT_TRUE(reader.open(Common::Path("game1.img")));
		// Two decimal digits, so room 1 becomes "01.LFL" and room 53 becomes "53.LFL".
		char name[] = "00.LFL";
		name[0] = static_cast<char>('0' + c.place.room / 10);
		name[1] = static_cast<char>('0' + c.place.room % 10);
		ASSERT_TRUE(reader.openSubFile(name));
		EXPECT_EQ(static_cast<int64_t>(expectedRaw.size()), reader.size());
		EXPECT_EQ(inverted(expectedRaw), member(reader));
	}
}

TEST_F(ScummDiskImageTest, NamesThatAreNoMemberFail) {
	writeC64Pair(directoryTables(kManiac, {{1, '1', 36, 0}, {2, '2', 2, 0}}));
	// Replaces the full-size disk 2 just written. Room 2 at track 2 would start at byte 21 * 256 =
	// 5376, far past these 1000 bytes.
	write("maniac2.d64", Image(1000).put(0, le16(0x0132)));
	ScummDiskImage reader("maniac1.d64", "maniac2.d64", settings(6, 0, Common::kPlatformC64));
	ASSERT_TRUE(reader.open(Common::Path("maniac1.d64")));
	const struct {
		const char *name;
		const char *why;
	} cases[] = {
		{"", "no dot"},
		{"00LFL", "no dot"},
		{".LFL", "nothing before the dot"},
		{"0.LFL", "one character before the dot"},
		{"ab.LFL", "no room number"},
		{"55.LFL", "maniac has rooms 0 to 54"},
		{"01.LFL", "track 36 is on no disk"},
		{"02.LFL", "the room starts beyond the end of a short disk 2"},
	};
	// One reader serves all the names, so the successful open after the loop also shows that
	// failed ones leave it usable.
	for (const auto &c : cases)
		EXPECT_FALSE(reader.openSubFile(c.name)) << c.name << ": " << c.why;
	EXPECT_TRUE(reader.openSubFile("maniac.00.LFL")) << "the two characters before the last dot count";
	EXPECT_EQ(1188, reader.size());
}

TEST_F(ScummDiskImageTest, ShortDisksReadZerosAndWalksStopAtTheEnd) {
	// Disk 1 ends with track 2's first two sectors: room 3, then room 1,
	// which is all empty slots.
	const size_t track2 = 21 * 256;
	Image disk1(track2 + 512);
	disk1.put(0, le16(0x0A31) + directoryTables(kManiac, {{3, '1', 2, 0}, {1, '1', 2, 1}}));
	// Fills exactly one sector: 2 + 2 + 2 + 250 = 256 bytes, so room 3's empty slots run straight
	// into room 1's sector.
	disk1.put(track2, le16(1) + le16(0) + le16(0xFFFF) + std::string(250, '\xFF'));
	disk1.put(track2 + 256, std::string(256, '\xFF'));
	write("maniac1.d64", disk1);
	write("maniac2.d64", Image(2).put(0, le16(0x0132)));

	ScummDiskImage reader("maniac1.d64", "maniac2.d64", settings(6, 0, Common::kPlatformC64));
	ASSERT_TRUE(reader.open(Common::Path("maniac1.d64")));
	ASSERT_TRUE(reader.openSubFile("01.LFL"));
	// The first of the 11 resources runs to the end of the disk; the other
	// ten read a zero length each.
	EXPECT_EQ(256 + 10 * 2, reader.size());

	// Room 3 (three resources): the lengths 1 and 0 count themselves only;
	// the third resource's run of empty slots goes on through room 1 to the
	// end of the disk.
	ASSERT_TRUE(reader.openSubFile("03.LFL"));
	EXPECT_EQ(2 + 2 + 508, reader.size());

	// Only the signature: the tables read as zeros.
	write("maniac1.d64", Image(2).put(0, le16(0x0A31)));
	ScummDiskImage bare("maniac1.d64", "maniac2.d64", settings(6, 0, Common::kPlatformC64));
	ASSERT_TRUE(bare.open(Common::Path("maniac1.d64")));
	ASSERT_TRUE(bare.openSubFile("00.LFL"));
	// The 1186 zero bytes of the tables come out inverted as FF, behind the usual header.
	EXPECT_EQ(std::string("\xCD\xFE") + std::string(1186, '\xFF'), member(bare));
}

TEST_F(ScummDiskImageTest, BrokenCopiesEndWithTheirError) {
	const std::string maniac = directoryTables(kManiac);
	const struct {
		const char *label;
		int32_t platform;
		// An empty image stands for a missing file, since the loop writes only images that have
		// bytes.
		Image disk1;
		Image disk2;
		const char *message;
	} cases[] = {
		{"no disk 1", Common::kPlatformC64, Image(0), Image(0), "ScummDiskImage::open(): cannot open disk (1)"},
		{"foreign disk 1", Common::kPlatformC64, Image(kC64DiskSize).put(0, "GIF89a"), Image(0),
		 "ScummDiskImage::open(): signature not found in disk 1"},
		{"one-byte disk 1", Common::kPlatformC64, Image(1).put(0, "\x31"), Image(0),
		 "ScummDiskImage::open(): signature not found in disk 1"},
		{"Apple IIgs disk 1 too short for its tables", Common::kPlatformApple2GS, Image(1000).put(0, le16(0x0A31) + maniac), Image(0),
		 "ScummDiskImage::open(): signature not found in disk 1"},
		{"second disk missing", Common::kPlatformC64, Image(kC64DiskSize).put(0, le16(0x0A31) + maniac), Image(0),
		 "ScummDiskImage::open(): cannot open disk (2)"},
		{"disk 1 twice", Common::kPlatformC64, Image(kC64DiskSize).put(0, le16(0x0A31) + maniac),
		 Image(kC64DiskSize).put(0, le16(0x0A31) + maniac), "Error: signature not found in disk 2"},
		{"Apple IIgs disk 2 with the C64 signature", Common::kPlatformApple2GS,
		 Image(kApple2gsDiskSize).put(142080, le16(0x0A31) + maniac), Image(kApple2gsDiskSize).put(143104, le16(0x0132)),
		 "Error: signature not found in disk 2"},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.label);
		// The cases share both file names, so a disk left from the previous case would hide a
		// missing one.
		std::remove(tree.path("m1.img").c_str());
		std::remove(tree.path("m2.img").c_str());
		if (!c.disk1.bytes.empty())
			write("m1.img", c.disk1);
		if (!c.disk2.bytes.empty())
			write("m2.img", c.disk2);
		EXPECT_EQ(c.message, guardedError([&] {
			ScummDiskImage reader("m1.img", "m2.img", settings(6, 0, c.platform));
			reader.open(Common::Path("m1.img"));
		}));
	}
}

TEST_F(ScummDiskImageTest, UnusableDiskNumbersAndUnopenedReadersEndWithAnError) {
	// Room 4 names disk '7' and room 5 the byte 0. open() accepts such tables; the error comes
	// only when the room is opened.
	writeC64Pair(directoryTables(kManiac, {{4, '7', 2, 0}, {5, 0, 2, 0}}));
	EXPECT_EQ("ScummDiskImage::open(): wrong disk (7)", guardedError([] {
		ScummDiskImage reader("maniac1.d64", "maniac2.d64", settings(6, 0, Common::kPlatformC64));
		reader.open(Common::Path("maniac1.d64"));
		reader.openSubFile("04.LFL");
	}));
	const std::string zero = guardedError([] {
		ScummDiskImage reader("maniac1.d64", "maniac2.d64", settings(6, 0, Common::kPlatformC64));
		reader.open(Common::Path("maniac1.d64"));
		reader.openSubFile("05.LFL");
	});
	// Only the start of the message is compared, up to the bracket, so the way a zero disk byte is
	// printed does not matter.
	EXPECT_EQ(0u, zero.find("ScummDiskImage::open(): wrong disk (")) << zero;
	const std::string unopened = guardedError([] {
		ScummDiskImage reader("maniac1.d64", "maniac2.d64", settings(6, 0, Common::kPlatformC64));
		reader.openSubFile("00.LFL");
	});
	// Without open() the call ends in an error that mentions isOpen(); the rest of the text is
	// left unchecked.
	EXPECT_NE(std::string::npos, unopened.find("isOpen()")) << unopened;
}

TEST_F(ScummDiskImageTest, CloseDropsTheMemberAndTheDisk) {
	writeC64Pair(directoryTables(kManiac));
	ScummDiskImage reader("maniac1.d64", "maniac2.d64", settings(6, 0, Common::kPlatformC64));
	ASSERT_TRUE(reader.open(Common::Path("maniac1.d64")));
	ASSERT_TRUE(reader.openSubFile("00.LFL"));
	reader.close();
	EXPECT_FALSE(reader.isOpen());
	// With no member open the size is -1, reads deliver nothing and eos() is true.
	EXPECT_EQ(-1, reader.size());
	char byte;
	EXPECT_EQ(0u, reader.read(&byte, 1));
	EXPECT_TRUE(reader.eos());
	// Reopening starts afresh.
	ASSERT_TRUE(reader.open(Common::Path("maniac1.d64")));
	ASSERT_TRUE(reader.openSubFile("00.LFL"));
	EXPECT_EQ(1188, reader.size());
}

} // namespace
