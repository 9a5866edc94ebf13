#include "engines/adl/disk.h"
#include "engines/adl/nibble.h"

#include "common/memstream.h"
#include "common/textconsole.h"

#include "common/temp_tree.h"
#include "engines/adl/apple2_disk_builder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace AdlTest;

namespace {

Bytes slice(const Bytes &bytes, size_t from, size_t count) {
	return Bytes(bytes.begin() + from, bytes.begin() + from + count);
}

// The whole sector image of an opened disk.
Bytes wholeImage(const Adl::DiskImage &disk) {
	const uint32_t sectors = disk.getTracks() * disk.getSectorsPerTrack();
	return readAll(disk.createReadStream(0, disk.getFirstSector(), 0, sectors - 1));
}

Common::String errorOf(const std::function<void()> &call) {
	Common::String message;
	EXPECT_FALSE(Common::callGuarded(call, message));
	return message;
}

// Decodes one track (as the 35-track image's track 0) and returns the marks.
Adl::SectorMarks decodeTrack(const Bytes &track, bool sixteen, Bytes &image) {
	image.assign(kTracks * sectorsPerTrack(sixteen) * 256, 0);
	Adl::SectorMarks marks(kTracks * sectorsPerTrack(sixteen), false);
	Common::MemoryReadStream stream(track.data(), static_cast<uint32_t>(track.size()));
	EXPECT_TRUE(Adl::decodeNibbleTrack(stream, static_cast<uint32_t>(track.size()), sixteen, image.data(), kTracks, marks));
	return marks;
}

std::vector<uint32_t> goodIndexes(const Adl::SectorMarks &marks) {
	std::vector<uint32_t> good;
	for (uint32_t i = 0; i < marks.size(); ++i)
		if (marks[i])
			good.push_back(i);
	return good;
}

class AdlDiskNibbleImage : public ::testing::TestWithParam<bool> {};

// Every sector of every track comes back, through 6-and-2 with the DOS 3.3
// interleave or through 5-and-3, and the sector count is told by track 0.
TEST_P(AdlDiskNibbleImage, DecodesEverySector) {
	const bool sixteen = GetParam();
	const Bytes image = patternImage(kTracks, sectorsPerTrack(sixteen));
	TempTree tree;
	tree.file("disk.nib", asString(nibFile(sixteen, image)));

	Adl::DiskImage disk;
	ASSERT_TRUE(disk.open(tree.path("disk.nib").c_str()));
	EXPECT_EQ(disk.getTracks(), 35u);
	EXPECT_EQ(disk.getSectorsPerTrack(), sectorsPerTrack(sixteen));
	EXPECT_EQ(disk.getBytesPerSector(), 256u);
	EXPECT_TRUE(wholeImage(disk) == image);
}

INSTANTIATE_TEST_SUITE_P(Adl, AdlDiskNibbleImage, ::testing::Values(true, false));

TEST(AdlDiskNibble, PhysicalSectorOneIsImageSectorSeven) {
	Bytes data(256, 0x5A);
	Bytes track;
	append(track, addressField(true, 0, 1));
	append(track, dataField(true, data.data()));
	gap(track, 200);

	Bytes image;
	const Adl::SectorMarks marks = decodeTrack(track, true, image);
	EXPECT_EQ(goodIndexes(marks), std::vector<uint32_t>{7});
	EXPECT_TRUE(slice(image, 7 * 256, 256) == data);
}

struct PrologueCountCase {
	const char *name;
	Bytes bytes;
	uint32_t count;
	bool sixteen;
};

class AdlDiskSectorCount : public ::testing::TestWithParam<PrologueCountCase> {};

TEST_P(AdlDiskSectorCount, MoreSixteenSectorProloguesDecide) {
	const PrologueCountCase &c = GetParam();
	Common::MemoryReadStream stream(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
	EXPECT_EQ(Adl::isSixteenSectorTrack(stream, c.count), c.sixteen);
}

INSTANTIATE_TEST_SUITE_P(
	Adl, AdlDiskSectorCount,
	::testing::Values(PrologueCountCase{"more16", {0xD5, 0xAA, 0x96, 0xD5, 0xAA, 0x96, 0xD5, 0xAA, 0xB5}, 9, true},
	                  PrologueCountCase{"equal", {0xD5, 0xAA, 0x96, 0xD5, 0xAA, 0xB5}, 6, false},
	                  PrologueCountCase{"shortStream", {0xD5, 0xAA, 0x96}, 4, false},
	                  PrologueCountCase{"countZero", {0xD5, 0xAA, 0x96}, 0, false}),
	[](const ::testing::TestParamInfo<PrologueCountCase> &info) { return std::string(info.param.name); });

// Damaged or unusual 16-sector tracks: which image sectors come out good and
// what the decoder traces at debug level 2.
struct TrackCase {
	const char *name;
	std::function<Bytes()> build;
	std::vector<uint32_t> good;
	const char *traced;
	const char *notTraced;
};

Bytes sectorData(uint8_t seed) {
	Bytes data(256);
	for (size_t i = 0; i < data.size(); ++i)
		data[i] = static_cast<uint8_t>(seed + i * 3);
	return data;
}

Bytes straddlingTrack() {
	const Bytes image = patternImage(kTracks, 16);
	const Bytes track = encodeTrack(true, 0, image, 0);
	// The buffer ends in the middle of physical sector 0's address field, so
	// its data field lies at the buffer's start.
	const size_t cut = 8 + 10;
	Bytes rotated(track.begin() + cut, track.end());
	rotated.insert(rotated.end(), track.begin(), track.begin() + cut);
	return rotated;
}

Bytes trackWithD5InData() {
	Bytes track;
	append(track, addressField(true, 0, 0));
	Bytes cut = dataField(true, sectorData(1).data());
	cut.resize(3 + 100);
	append(track, cut);
	append(track, addressField(true, 0, 1));
	append(track, dataField(true, sectorData(2).data()));
	gap(track, 100);
	return track;
}

Bytes trackWithOutOfBoundsAddress() {
	Bytes track;
	append(track, addressField(true, 35, 2));
	append(track, dataField(true, sectorData(3).data()));
	append(track, addressField(true, 0, 4));
	append(track, dataField(true, sectorData(4).data()));
	gap(track, 100);
	return track;
}

Bytes trackWithDoubledD5() {
	Bytes track = {0xD5};
	append(track, addressField(true, 0, 3));
	append(track, dataField(true, sectorData(5).data()));
	gap(track, 100);
	return track;
}

std::vector<uint32_t> allSixteen() {
	std::vector<uint32_t> all;
	for (uint32_t i = 0; i < 16; ++i)
		all.push_back(i);
	return all;
}

class AdlDiskNibbleTrack : public ::testing::TestWithParam<TrackCase> {};

TEST_P(AdlDiskNibbleTrack, DecodesWhatCanBeDecoded) {
	const TrackCase &c = GetParam();
	Bytes image;
	CapturedLog log(2);
	testing::internal::CaptureStderr();
	const Adl::SectorMarks marks = decodeTrack(c.build(), true, image);
	const std::string traces = testing::internal::GetCapturedStderr();

	EXPECT_EQ(goodIndexes(marks), c.good);
	if (c.traced) {
		EXPECT_NE(traces.find(c.traced), std::string::npos) << traces;
	}
	if (c.notTraced) {
		EXPECT_EQ(traces.find(c.notTraced), std::string::npos) << traces;
	}
}

INSTANTIATE_TEST_SUITE_P(
	Adl, AdlDiskNibbleTrack,
	::testing::Values(
		// One full turn past the first good address field reaches the data after the buffer's end.
		TrackCase{"fieldStraddlesTrackEnd", straddlingTrack, allSixteen(), nullptr, "NIB:"},
		// The scan resumes at the D5, so the next address field is found.
		TrackCase{"d5InsideDataField", trackWithD5InData, {7}, "NIB: early end of block @ 64 (0, 0)", nullptr},
		// The data field after a bad address is skipped without a word (its prologue is AD).
		TrackCase{"trackOutOfBounds", trackWithOutOfBoundsAddress, {13}, "NIB: sector out of bounds @ (35, 2)",
		          "unknown field prologue"},
		// The second D5 is taken as the byte after the first, so the address is missed.
		TrackCase{"doubledD5", trackWithDoubledD5, {}, nullptr, nullptr}),
	[](const ::testing::TestParamInfo<TrackCase> &info) { return std::string(info.param.name); });

TEST(AdlDiskNibble, FileOneByteShortIsRefused) {
	TempTree tree;
	Bytes nib = nibFile(true, patternImage(kTracks, 16));
	nib.pop_back();
	tree.file("short.nib", asString(nib));

	CapturedLog log;
	Adl::DiskImage disk;
	EXPECT_FALSE(disk.open(tree.path("short.nib").c_str()));
	EXPECT_TRUE(log.hasWarning("NIB: image '" + tree.path("short.nib") + "' has invalid size of 232959 bytes"));
}

class AdlDiskWozImage : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(AdlDiskWozImage, DecodesEverySector) {
	const int version = GetParam().first;
	const bool sixteen = GetParam().second;
	const Bytes image = patternImage(kTracks, sectorsPerTrack(sixteen));
	TempTree tree;
	tree.file("disk.woz", asString(wozFile(version, wozTracksOf(sixteen, image))));

	Adl::DiskImage disk;
	ASSERT_TRUE(disk.open(tree.path("disk.woz").c_str()));
	EXPECT_EQ(disk.getSectorsPerTrack(), sectorsPerTrack(sixteen));
	EXPECT_TRUE(wholeImage(disk) == image);
}

INSTANTIATE_TEST_SUITE_P(Adl, AdlDiskWozImage,
                         ::testing::Values(std::make_pair(2, true), std::make_pair(1, false), std::make_pair(1, true)));

TEST(AdlDiskWoz, MissingTrackStaysZeroAndIsListed) {
	const Bytes image = patternImage(kTracks, 16);
	std::vector<Bits> tracks = wozTracksOf(true, image);
	tracks[3].clear();
	TempTree tree;
	tree.file("disk.woz", asString(wozFile(2, tracks)));

	CapturedLog log(1);
	testing::internal::CaptureStderr();
	Adl::DiskImage disk;
	ASSERT_TRUE(disk.open(tree.path("disk.woz").c_str()));
	const std::string traces = testing::internal::GetCapturedStderr();

	EXPECT_TRUE(log.hasWarning("WOZ: track 3 not found in '" + tree.path("disk.woz") + "', skipping"));
	std::string listed = "NIB: Bad/missing sectors:";
	for (int s = 0; s < 16; ++s)
		listed += " (3, " + std::to_string(s) + ")";
	EXPECT_NE(traces.find(listed + "\n"), std::string::npos) << traces;

	const Bytes decoded = wholeImage(disk);
	const size_t trackBytes = 16 * 256;
	EXPECT_TRUE(slice(decoded, 3 * trackBytes, trackBytes) == Bytes(trackBytes, 0));
	Bytes expected = image;
	std::fill(expected.begin() + 3 * trackBytes, expected.begin() + 4 * trackBytes, 0);
	EXPECT_TRUE(decoded == expected);
}

// Zero bits after a disk byte are skipped by the drive, so sync bytes of ten
// bits let reading fall into step from anywhere. An odd number of them makes
// the bit count 8n + 2k, and the stored bits begin in the middle of a data
// field: the disk byte at the wrap is only whole when reading wraps at the
// bit count rather than at the end of the last stored byte.
Bits withLongSyncs(const Bytes &nibbles) {
	std::vector<size_t> syncs;
	for (size_t i = 0; i < nibbles.size(); ++i)
		if (nibbles[i] == 0xFF)
			syncs.push_back(i);
	if (syncs.size() % 4 == 0)
		syncs.pop_back();
	return toBits(nibbles, syncs);
}

TEST(AdlDiskWoz, BitCountNotAMultipleOfEightWrapsInMidByte) {
	const Bytes image = patternImage(kTracks, 16);
	std::vector<Bits> tracks;
	for (uint32_t t = 0; t < kTracks; ++t) {
		const Bytes nibbles = encodeTrack(true, static_cast<uint8_t>(t), image, 0);
		const Bits bits = withLongSyncs(nibbles);
		ASSERT_NE(bits.size() % 8, 0u);
		// Three bits into a disk byte of physical sector 0's data field.
		const Bits head = withLongSyncs(Bytes(nibbles.begin(), nibbles.begin() + 8 + 14 + 6 + 100));
		tracks.push_back(rotate(bits, head.size() + 3));
	}
	TempTree tree;
	tree.file("disk.woz", asString(wozFile(2, tracks)));

	Adl::DiskImage disk;
	ASSERT_TRUE(disk.open(tree.path("disk.woz").c_str()));
	EXPECT_TRUE(wholeImage(disk) == image);
}

struct GeometryCase {
	const char *fileName;
	uint32_t tracks, sectors, sectorSize, firstSector;
};

class AdlDiskGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(AdlDiskGeometry, EndingGivesGeometry) {
	const GeometryCase &c = GetParam();
	const Bytes image = patternImage(c.tracks, c.sectors, c.sectorSize);
	TempTree tree;
	tree.file(c.fileName, asString(image));

	Adl::DiskImage disk;
	ASSERT_TRUE(disk.open(tree.path(c.fileName).c_str()));
	EXPECT_EQ(disk.getTracks(), c.tracks);
	EXPECT_EQ(disk.getSectorsPerTrack(), c.sectors);
	EXPECT_EQ(disk.getBytesPerSector(), c.sectorSize);
	EXPECT_EQ(disk.getFirstSector(), c.firstSector);
	EXPECT_TRUE(wholeImage(disk) == image);
}

INSTANTIATE_TEST_SUITE_P(Adl, AdlDiskGeometry,
                         ::testing::Values(GeometryCase{"game.dsk", 35, 16, 256, 0}, GeometryCase{"game.d13", 35, 13, 256, 0},
                                           GeometryCase{"game.xfd", 40, 18, 128, 0},
                                           GeometryCase{"GAME.IMG", 40, 8, 512, 1}));

TEST(AdlDiskImage, UnknownEndingOrMissingFileDoesNotOpen) {
	TempTree tree;
	tree.file("game.bin", std::string(143360, '\0'));
	CapturedLog log;

	Adl::DiskImage unknown;
	EXPECT_FALSE(unknown.open(tree.path("game.bin").c_str()));
	Adl::DiskImage missing;
	EXPECT_FALSE(missing.open(tree.path("none.dsk").c_str()));
	EXPECT_TRUE(log.hasWarning("Failed to open '" + tree.path("none.dsk") + "'"));
}

// A malformed image is an error for the one call that met it, through the
// host boundary; the reader cleans up on the way.
TEST(AdlDiskImage, WrongSizeIsAnErrorAtTheBoundary) {
	TempTree tree;
	tree.file("game.dsk", std::string(1000, '\0'));
	const Common::String message = errorOf([&] {
		Adl::DiskImage disk;
		disk.open(tree.path("game.dsk").c_str());
	});
	EXPECT_EQ(message, Common::String::format("Unrecognized disk image '%s' of size 1000 bytes (expected 143360 bytes)",
	                                          tree.path("game.dsk").c_str()));
}

class AdlDiskReadStream : public ::testing::Test {
protected:
	void SetUp() override {
		image = patternImage(35, 16);
		tree.file("game.dsk", asString(image));
		ASSERT_TRUE(disk.open(tree.path("game.dsk").c_str()));
	}

	TempTree tree;
	Bytes image;
	Adl::DiskImage disk;
};

TEST_F(AdlDiskReadStream, OffsetShortensTheFirstSector) {
	EXPECT_TRUE(readAll(disk.createReadStream(2, 3, 10)) == slice(image, (2 * 16 + 3) * 256 + 10, 246));
}

// With a limit of 14 sectors a read goes from sector 13 on to the next track.
TEST_F(AdlDiskReadStream, SectorLimitMovesOnToTheNextTrack) {
	Bytes expected = slice(image, (1 * 16 + 13) * 256, 256);
	append(expected, slice(image, (2 * 16) * 256, 512));
	EXPECT_TRUE(readAll(disk.createReadStream(1, 13, 0, 2, 14)) == expected);

	disk.setSectorLimit(14);
	EXPECT_TRUE(readAll(disk.getDataBlock(1, 13, 0, 2)->createReadStream()) == expected);
}

TEST_F(AdlDiskReadStream, OutOfRangeReadsAreErrors) {
	EXPECT_EQ(errorOf([&] { delete disk.createReadStream(0, 14, 0, 0, 14); }),
	          "Sector 14 is out of bounds for 14-sector 0-based reading");
	EXPECT_EQ(errorOf([&] { delete disk.createReadStream(35, 0); }), "Error reading disk image at track 35; sector 0");
	EXPECT_EQ(errorOf([&] { delete disk.createReadStream(34, 15, 0, 1); }), "Error reading disk image at track 35; sector 0");
}

TEST(AdlDiskImage, ImgSectorsCountFromOne) {
	const Bytes image = patternImage(40, 8, 512);
	TempTree tree;
	tree.file("GAME.IMG", asString(image));
	Adl::DiskImage disk;
	ASSERT_TRUE(disk.open(tree.path("GAME.IMG").c_str()));

	EXPECT_TRUE(readAll(disk.createReadStream(0, 1)) == slice(image, 0, 512));
	EXPECT_TRUE(readAll(disk.createReadStream(1, 8)) == slice(image, (8 + 7) * 512, 512));
	EXPECT_EQ(errorOf([&] { delete disk.createReadStream(0, 0); }), "Sector 0 is out of bounds for 8-sector 1-based reading");
}

// Data blocks of PC releases: a length, then the data, the first byte of
// every sector not being part of it.
struct PcBlockCase {
	uint16_t offset;
	// Where the two length bytes and the first data byte lie on the disk.
	size_t lengthLow, lengthHigh, dataStart;
};

class AdlDiskDataBlockPc : public ::testing::TestWithParam<PcBlockCase> {};

TEST_P(AdlDiskDataBlockPc, SkipsTheFirstByteOfEachSector) {
	const PcBlockCase &c = GetParam();
	Bytes image(40 * 8 * 512, 0xEE);
	image[c.lengthLow] = 300 & 0xFF;
	image[c.lengthHigh] = 300 >> 8;
	Bytes payload(300);
	for (size_t i = 0; i < payload.size(); ++i) {
		payload[i] = static_cast<uint8_t>(i);
		image[c.dataStart + i] = payload[i];
	}
	TempTree tree;
	tree.file("game.img", asString(image));
	Adl::DiskImage disk;
	ASSERT_TRUE(disk.open(tree.path("game.img").c_str()));

	Adl::DataBlock_PC block(&disk, 0, 1, c.offset);
	EXPECT_TRUE(readAll(block.createReadStream()) == payload);
}

INSTANTIATE_TEST_SUITE_P(Adl, AdlDiskDataBlockPc,
                         ::testing::Values(PcBlockCase{0, 1, 2, 3}, PcBlockCase{511, 511, 513, 514}));

TEST(AdlDiskDataBlock, PcBlockPastTheImageIsAnError) {
	Bytes image(40 * 8 * 512, 0xFF);
	TempTree tree;
	tree.file("game.img", asString(image));
	Adl::DiskImage disk;
	ASSERT_TRUE(disk.open(tree.path("game.img").c_str()));

	// The last sector claims 0xFFFF bytes, which would run past the disk.
	Adl::DataBlock_PC block(&disk, 39, 8, 0);
	EXPECT_EQ(errorOf([&] { delete block.createReadStream(); }), "Error reading disk image at track 40; sector 0");
}

} // namespace
