/*
 * Builds small DOS 3.3 disk images in memory, writes them to a temporary directory and checks what
 * the file readers make of them. Tests fill sectors through DosVolume, save the image with
 * write(), open it with Files_AppleDOS, then look names up or read contents. Sector edits have to
 * come before write(), because the reader sees the file and not the buffer. Expected failures are
 * run through errorOf(), which hands back the message to compare. The last test reads ordinary
 * host files through Files_Plain, which needs no image and no open call.
 */
#include "engines/adl/files.h"

#include "common/textconsole.h"

#include "common/temp_tree.h"
#include "engines/adl/apple2_disk_builder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace AdlTest;

namespace {

// A DOS 3.3 volume built sector by sector, in the order of a ".dsk" image.
class DosVolume {
public:
	DosVolume() : _image(35 * 16 * 256, 0) {}

	// Sectors lie track after track, 16 to a track, so track 17 sector 15 starts at (17 * 16 + 15)
	// * 256 = 73472. Nothing is range checked: sector 16 would land on sector 0 of the next track.
	// The pointer stays valid because the buffer is never resized.
	uint8_t *sector(uint8_t track, uint8_t sector) { return _image.data() + (track * 16 + sector) * 256; }

	// The link goes into bytes 1 and 2 of the track's sector 0. On a track left untouched both are
	// zero, which means it names no catalogue.
	void vtoc(uint8_t track, uint8_t catalogueTrack, uint8_t catalogueSector) {
		sector(track, 0)[1] = catalogueTrack;
		sector(track, 0)[2] = catalogueSector;
	}

	void catalogueLink(uint8_t track, uint8_t s, uint8_t nextTrack, uint8_t nextSector) {
		sector(track, s)[1] = nextTrack;
		sector(track, s)[2] = nextSector;
	}

	// Entry `index` (0 to 6) of a catalogue sector; the name is stored with
	// bit 7 set and padded with spaces, as DOS writes it.
	void entry(uint8_t track, uint8_t s, int index, uint8_t listTrack, uint8_t listSector, uint8_t type,
	           const std::string &name) {
		// Entries are 35 bytes from offset 11, so entry 6 covers bytes 221 to 255 and ends exactly
		// with the sector; a higher index would spill into the next one. Names beyond 30
		// characters are cut.
		uint8_t *e = sector(track, s) + 11 + 35 * index;
		e[0] = listTrack;
		e[1] = listSector;
		e[2] = type;
		for (int i = 0; i < 30; ++i)
			e[3 + i] = static_cast<uint8_t>((i < static_cast<int>(name.size()) ? name[i] : ' ') | 0x80);
	}

	// A track/sector list naming the data sectors, then its next list sector.
	void sectorList(uint8_t track, uint8_t s, const std::vector<std::pair<uint8_t, uint8_t>> &data,
	                uint8_t nextTrack = 0, uint8_t nextSector = 0) {
		// Pairs start at offset 12, so at most 122 fit in the sector. Earlier contents are not
		// cleared: a shorter list written over a longer one would keep the old tail. The default
		// next link of 0, 0 ends the chain.
		uint8_t *list = sector(track, s);
		list[1] = nextTrack;
		list[2] = nextSector;
		for (size_t i = 0; i < data.size(); ++i) {
			list[12 + 2 * i] = data[i].first;
			list[13 + 2 * i] = data[i].second;
		}
	}

	std::string write(const TempTree &tree, const std::string &name = "game.dsk") const {
		tree.file(name, asString(_image));
		return tree.path(name);
	}

private:
	Bytes _image;
};

Common::String errorOf(const std::function<void()> &call) {
	Common::String message;
	// A call that succeeds fails the test here, so a missing error is reported even before the
	// caller compares the message.
	EXPECT_FALSE(Common::callGuarded(call, message));
	return message;
}

// The catalogue of a disk whose track 17 names none, read through track 16
// over two catalogue sectors.
class AdlDosCatalogue : public ::testing::Test {
protected:
	void SetUp() override {
		volume.vtoc(16, 16, 15);
		volume.catalogueLink(16, 15, 16, 14);
		volume.entry(16, 15, 0, 20, 0, 0, "HELLO");
		// A list track of 0xFF marks a deleted file and 0 a slot never used. Neither may hide
		// MESSAGES in the next catalogue sector.
		volume.entry(16, 15, 1, 0xFF, 0, 0, "GONE");
		volume.entry(16, 15, 2, 0, 0, 0, "NEVER");
		volume.entry(16, 14, 0, 20, 1, 4, "MESSAGES");
		volume.entry(16, 14, 1, 20, 2, 4, "");
		// Opening the volume already follows each live entry's sector list, so every live file
		// needs one. They can share a data sector because no contents are read here.
		volume.sectorList(20, 0, {{21, 0}});
		volume.sectorList(20, 1, {{21, 0}});
		volume.sectorList(20, 2, {{21, 0}});
		ASSERT_TRUE(files.open(volume.write(tree).c_str()));
	}

	// Members are destroyed in reverse order, so the directory outlives the reader that opened a
	// file in it.
	TempTree tree;
	DosVolume volume;
	Adl::Files_AppleDOS files;
};

TEST_F(AdlDosCatalogue, ListsLiveEntriesByExactName) {
	EXPECT_TRUE(files.exists("HELLO"));
	EXPECT_TRUE(files.exists("MESSAGES"));
	EXPECT_FALSE(files.exists("messages"));
	EXPECT_FALSE(files.exists("GONE"));
	EXPECT_FALSE(files.exists("NEVER"));
	// Thirty spaces are the empty name.
	EXPECT_TRUE(files.exists(""));
}

TEST(AdlDos, TextEndsEachSectorAtItsFirstZero) {
	DosVolume volume;
	volume.vtoc(17, 17, 15);
	volume.entry(17, 15, 0, 18, 0, 0, "TEXT");
	volume.sectorList(18, 0, {{19, 0}, {19, 1}});
	// The bytes after the zero must not show up in the result, yet the zero ends only this sector:
	// reading goes on with the second one.
	const char first[] = {'A', 'B', 0, 'X', 'Y'};
	const char second[] = {'C', 'D', 0};
	std::copy(first, first + 5, volume.sector(19, 0));
	std::copy(second, second + 3, volume.sector(19, 1));
	TempTree tree;
	Adl::Files_AppleDOS files;
	ASSERT_TRUE(files.open(volume.write(tree).c_str()));

	EXPECT_EQ(asString(readAll(files.createReadStream("TEXT"))), "ABCD");
}

// The header's last two bytes hold the length, low byte first. Type 4 has two more bytes before
// it, type 2 has none.
struct BinaryCase {
	uint8_t type;
	size_t header;
};

class AdlDosBinary : public ::testing::TestWithParam<BinaryCase> {};

// 300 bytes over two data sectors: what the first holds after the header,
// then the rest from the second; an offset drops the leading bytes.
TEST_P(AdlDosBinary, SpansItsDataSectors) {
	const BinaryCase &c = GetParam();
	const Bytes payload = counting(300);
	DosVolume volume;
	volume.vtoc(17, 17, 15);
	volume.entry(17, 15, 0, 18, 0, c.type, "PROGRAM");
	// The list goes on in a second list sector.
	volume.sectorList(18, 0, {{19, 0}}, 18, 1);
	volume.sectorList(18, 1, {{19, 1}});
	uint8_t *first = volume.sector(19, 0);
	first[c.header - 2] = 300 & 0xFF;
	first[c.header - 1] = 300 >> 8;
	// With a 4-byte header 252 bytes fit here and 48 go to the second sector; with a 2-byte header
	// it is 254 and 46.
	const size_t inFirst = 256 - c.header;
	std::copy(payload.begin(), payload.begin() + inFirst, first + c.header);
	std::copy(payload.begin() + inFirst, payload.end(), volume.sector(19, 1));
	TempTree tree;
	Adl::Files_AppleDOS files;
	ASSERT_TRUE(files.open(volume.write(tree).c_str()));

	EXPECT_TRUE(readAll(files.createReadStream("PROGRAM")) == payload);
	// The offset counts from the first payload byte, not from the header, so 290 bytes remain.
	EXPECT_TRUE(readAll(files.getDataBlock("PROGRAM", 10)->createReadStream()) == Bytes(payload.begin() + 10, payload.end()));
}

INSTANTIATE_TEST_SUITE_P(Adl, AdlDosBinary, ::testing::Values(BinaryCase{4, 4}, BinaryCase{2, 2}));

// Disks and files that cannot be read: an error for the call, through the
// host boundary, with nothing read outside a sector.
struct DosErrorCase {
	const char *name;
	std::function<void(DosVolume &)> build;
	// When null, nothing is read after opening, so the error has to come from open() itself.
	const char *file;
	const char *message;
};

void oneFile(DosVolume &volume, uint8_t type) {
	volume.vtoc(17, 17, 15);
	volume.entry(17, 15, 0, 18, 0, type, "FILE");
	volume.sectorList(18, 0, {{19, 0}});
	// 0x012C is 300, placed where a type 4 file keeps its length.
	volume.sector(19, 0)[2] = 0x2C;
	volume.sector(19, 0)[3] = 0x01;
}

class AdlDosError : public ::testing::TestWithParam<DosErrorCase> {};

TEST_P(AdlDosError, EndsTheCallWithItsMessage) {
	const DosErrorCase &c = GetParam();
	DosVolume volume;
	c.build(volume);
	TempTree tree;
	const std::string path = volume.write(tree);

	EXPECT_EQ(errorOf([&] {
		Adl::Files_AppleDOS files;
		if (files.open(path.c_str()) && c.file)
			delete files.createReadStream(c.file);
	}), c.message);
}

INSTANTIATE_TEST_SUITE_P(
	Adl, AdlDosError,
	::testing::Values(
		DosErrorCase{"noCatalogue", [](DosVolume &) {}, nullptr, "VTOC not found"},
		DosErrorCase{"lockedBinary", [](DosVolume &v) { oneFile(v, 0x84); }, "FILE", "Unsupported file type 132"},
		DosErrorCase{"missingFile", [](DosVolume &v) { oneFile(v, 4); }, "NOPE", "Failed to locate 'NOPE'"},
		// 300 bytes claimed, one sector listed.
		DosErrorCase{"tooFewSectors", [](DosVolume &v) { oneFile(v, 4); }, "FILE", "Not enough sectors for binary file size"},
		DosErrorCase{"sectorOutOfBounds",
		             [](DosVolume &v) {
			             v.vtoc(17, 17, 15);
			             // The bad sector number is only stored in the entry, never passed to
			             // sector(), so building the image stays within the buffer.
			             v.entry(17, 15, 0, 18, 16, 4, "FILE");
		             },
		             nullptr, "Sector 16 is out of bounds for 16-sector 0-based reading"},
		DosErrorCase{"trackOutOfBounds",
		             [](DosVolume &v) {
			             v.vtoc(17, 17, 15);
			             v.entry(17, 15, 0, 40, 0, 4, "FILE");
		             },
		             nullptr, "Error reading disk image at track 40; sector 0"},
		// A list that names itself as its next sector.
		DosErrorCase{"loopingSectorList",
		             [](DosVolume &v) {
			             v.vtoc(17, 17, 15);
			             v.entry(17, 15, 0, 18, 0, 4, "FILE");
			             v.sectorList(18, 0, {{19, 0}}, 18, 0);
		             },
		             nullptr, "Error reading sector list"}),
	[](const ::testing::TestParamInfo<DosErrorCase> &info) { return std::string(info.param.name); });

// A catalogue chain that comes back on itself has given all its entries.
TEST(AdlDos, LoopingCatalogueEnds) {
	DosVolume volume;
	volume.vtoc(17, 17, 15);
	volume.catalogueLink(17, 15, 17, 14);
	volume.catalogueLink(17, 14, 17, 15);
	// The entry sits in the second sector of the loop, so the reader must follow the link once
	// before it stops. Unlike a looping sector list, this is no error.
	volume.entry(17, 14, 0, 18, 0, 0, "LAST");
	volume.sectorList(18, 0, {{19, 0}});
	TempTree tree;
	Adl::Files_AppleDOS files;
	ASSERT_TRUE(files.open(volume.write(tree).c_str()));
	EXPECT_TRUE(files.exists("LAST"));
}

TEST(AdlDos, ImageThatDoesNotOpenIsFalse) {
	TempTree tree;
	CapturedLog log;
	Adl::Files_AppleDOS files;
	EXPECT_FALSE(files.open(tree.path("none.dsk").c_str()));
}

TEST(AdlDosPlain, ReadsFilesOfTheDirectory) {
	TempTree tree;
	const Bytes contents = counting(100);
	tree.file("game/data", asString(contents));
	const std::string path = tree.path("game/data");
	Adl::Files_Plain files;

	EXPECT_TRUE(files.exists(path.c_str()));
	EXPECT_FALSE(files.exists(tree.path("game/none").c_str()));
	EXPECT_TRUE(readAll(files.createReadStream(path.c_str())) == contents);
	EXPECT_TRUE(readAll(files.getDataBlock(path.c_str(), 10)->createReadStream()) ==
	            Bytes(contents.begin() + 10, contents.end()));
	EXPECT_EQ(errorOf([&] { delete files.createReadStream(tree.path("game/none").c_str()); }),
	          Common::String::format("Failed to open '%s'", tree.path("game/none").c_str()));
}

} // namespace
