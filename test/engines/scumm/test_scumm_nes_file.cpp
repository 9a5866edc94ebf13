/*
 * Tests ScummNESFile, which presents a cartridge image as numbered room files plus an index, on
 * images assembled in memory. SyntheticCartridge collects placed pieces, and its write step stores
 * the image and registers its digest, so pieces have to be placed first; a reader built on its
 * release data then accepts the image. The tests go from release recognition through converting
 * single pieces, compared byte by byte or by error text, to whole generated members. These come
 * from tables of groups and room files that the member fixture owns and links by pointer.
 */
#include "engines/scumm/file_nes.h"

#include "common/archive.h"
#include "common/md5.h"
#include "common/memstream.h"
#include "common/textconsole.h"
#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Scumm::ScummNESFile;
using Bytes = std::vector<uint8_t>;
using Resource = ScummNESFile::Resource;
using ResourceGroup = ScummNESFile::ResourceGroup;
using LFLEntry = ScummNESFile::LFLEntry;
using LFL = ScummNESFile::LFL;

const char *const kImageName = "Maniac Mansion (U).prg";

Bytes inverted(Bytes bytes) {
	for (uint8_t &b : bytes)
		b ^= 0xFF;
	return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts) {
	Bytes all;
	for (const Bytes &part : parts)
		all.insert(all.end(), part.begin(), part.end());
	return all;
}

// NOT(length + 2), low byte first.
Bytes header(uint16_t length) {
	// header(2) is NOT 4 = 0xFFFB, stored as FB FF. The cast is needed because ~ works on int and
	// gives a negative number.
	const uint16_t value = static_cast<uint16_t>(~(length + 2));
	return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
}

// A room number of -1 ends the table, so this one holds no room files.
const LFL kNoRoomFiles[] = {{-1, nullptr}};

// A cartridge image built byte by byte, with release data whose digest for
// one release is the image's own.
class SyntheticCartridge {
public:
	// Bytes that no piece covers stay 0x55. They are not zero, which the conversion case without a
	// terminator relies on to show that groups stop at the piece's length.
	explicit SyntheticCartridge(size_t size = 0x4000) : _bytes(size, 0x55) {}

	// Returns the record for the placed bytes. The image does not grow: offset + raw.size() must
	// stay within it, and a later piece overwrites an earlier one at the same place. Must run
	// before write, which takes the digest.
	Resource place(uint32_t offset, const Bytes &raw) {
		std::copy(raw.begin(), raw.end(), _bytes.begin() + offset);
		return {offset, static_cast<uint16_t>(raw.size())};
	}

	// Writes the image and makes `release` the release it is known as.
	void write(const TempTree &tree, int release = ScummNESFile::kReleaseUSA) {
		tree.file(kImageName, std::string(_bytes.begin(), _bytes.end()));
		// Kept in a member because the release data holds only a pointer to its characters.
		_digest = Common::computeMD5AsString(_bytes.data(), _bytes.size());
		// All releases are cleared first, so just one can match and a second write with another
		// release leaves no older match behind.
		for (int i = 0; i < ScummNESFile::kReleaseCount; ++i)
			data.digests[i] = {nullptr, 1, "synthetic"};
		data.digests[release] = {_digest.c_str(), 1, "synthetic release"};
	}

	size_t size() const { return _bytes.size(); }

	ScummNESFile::ReleaseData data = {{}, nullptr, kNoRoomFiles};

private:
	Bytes _bytes;
	Common::String _digest;
};

// A group whose entries are the same in every release.
ResourceGroup groupOf(ScummNESFile::ResType type, const Resource *entries, uint16_t count) {
	// The group keeps pointers to the entries, not copies, so the array must outlive it.
	ResourceGroup group = {type, count, {}};
	for (const Resource *&release : group.releases)
		release = entries;
	return group;
}

// Needs a selected member: without one size() is -1, and the cast would ask for an enormous
// buffer.
Bytes readAll(Common::SeekableReadStream &stream) {
	Bytes bytes(static_cast<size_t>(stream.size()));
	stream.seek(0);
	bytes.resize(stream.read(bytes.data(), static_cast<uint32_t>(bytes.size())));
	return bytes;
}

class ScummNesFileTest : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		Common::setLogObserver([](Common::LogKind, const Common::String &) {});
	}
	void TearDown() override { Common::setLogObserver(nullptr); }

	Common::Path imagePath() const { return Common::Path(tree.path(kImageName).c_str()); }

	// The bytes the resource converts to, checked against its measured size.
	Bytes extract(ScummNESFile &reader, const Resource &resource, ScummNESFile::ResType type) {
		Bytes buffer(8192);
		Common::MemoryWriteStream output(buffer.data(), static_cast<uint32_t>(buffer.size()));
		// Converts twice, first into the buffer and then with no output, which only measures. Both
		// counts and the stream position have to agree. The 8192 bytes of the buffer are the limit
		// for a converted piece here.
		const uint16_t written = reader.extractResource(&output, &resource, type);
		EXPECT_EQ(written, reader.extractResource(nullptr, &resource, type));
		EXPECT_EQ(written, output.pos());
		buffer.resize(written);
		return buffer;
	}

	std::string errorOf(const std::function<void()> &call) {
		Common::String message;
		EXPECT_FALSE(Common::callGuarded(call, message));
		return message.c_str();
	}

	TempTree tree;
	SyntheticCartridge cartridge;
};

// --- release identification ---

TEST_F(ScummNesFileTest, IdentifiesTheReleaseByTheWholeImage) {
	cartridge.write(tree, ScummNESFile::kReleaseGermany);
	ScummNESFile reader(cartridge.data);
	EXPECT_EQ(ScummNESFile::kReleaseUnknown, reader.getCartridgeRelease());
	ASSERT_TRUE(reader.open(imagePath()));
	EXPECT_TRUE(reader.isOpen());
	EXPECT_EQ(ScummNESFile::kReleaseGermany, reader.getCartridgeRelease());
}

TEST_F(ScummNesFileTest, UnknownImageEndsWithItsDigest) {
	cartridge.write(tree);
	// Overwrites the image after write registered its digest, so no release fits the file any
	// more.
	tree.file(kImageName, "not a cartridge");
	const std::string text = "not a cartridge";
	const Common::String md5 = Common::computeMD5AsString(text.data(), text.size());
	ScummNESFile reader(cartridge.data);
	EXPECT_EQ(std::string("Unsupported Maniac Mansion ROM, md5: ") + md5.c_str(), errorOf([&] { reader.open(imagePath()); }));
	EXPECT_FALSE(reader.isOpen());
}

TEST_F(ScummNesFileTest, ShippedReleasesRejectAForeignImage) {
	tree.file(kImageName, "");
	ScummNESFile reader;
	const std::string message = errorOf([&] { reader.open(imagePath()); });
	EXPECT_EQ(0u, message.find("Unsupported Maniac Mansion ROM, md5: "));
}

TEST_F(ScummNesFileTest, MissingImageOrDirectoryFailsToOpen) {
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	// Neither a missing file nor a directory raises an error: open just returns false and leaves
	// the release unknown.
	EXPECT_FALSE(reader.open(Common::Path(tree.path("absent.prg").c_str())));
	EXPECT_FALSE(reader.open(Common::Path(tree.root().c_str())));
	EXPECT_EQ(ScummNESFile::kReleaseUnknown, reader.getCartridgeRelease());
}

TEST_F(ScummNesFileTest, SecondOpenTrustsTheRelease) {
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	reader.close();
	// The new contents fit no digest, yet open succeeds: a reader that has identified its release
	// keeps it through close and does not compare again.
	tree.file(kImageName, "changed since");
	Common::String message;
	EXPECT_TRUE(Common::callGuarded([&] { EXPECT_TRUE(reader.open(imagePath())); }, message)) << message.c_str();
	EXPECT_EQ(ScummNESFile::kReleaseUSA, reader.getCartridgeRelease());
}

TEST_F(ScummNesFileTest, OpensByBareNameInTheImageDirectory) {
	cartridge.write(tree);
	SearchMan.addDirectory("tmpDiskImgDir", Common::Path(tree.root().c_str()));
	ScummNESFile reader(cartridge.data);
	const bool opened = reader.open(Common::Path(kImageName));
	SearchMan.remove("tmpDiskImgDir");
	EXPECT_TRUE(opened);
}

TEST_F(ScummNesFileTest, MemberOfAClosedImageIsACallerError) {
	ScummNESFile reader(cartridge.data);
	EXPECT_NE(std::string::npos, errorOf([&] { reader.openSubFile("00.LFL"); }).find("Assertion `isOpen()' failed"));
}

// --- conversions ---

struct ConversionCase {
	const char *name;
	ScummNESFile::ResType type;
	Bytes raw;
	Bytes expected;
};

// A count byte of 0 stands for 256 units of 16 bytes. 32 runs of 0x7F = 127 bytes give 4064, and
// the last run of 0x20 = 32 makes 4096. The coded form takes 1 + 64 + 2 = 67 bytes, the length in
// the expected header.
Bytes graphicsOf4096() {
	Bytes raw = {0x00};
	for (int i = 0; i < 32; ++i)
		raw.insert(raw.end(), {0x7F, 0x11});
	raw.insert(raw.end(), {0x20, 0x22});
	return raw;
}

// Four groups, each closed by a zero byte: two bytes, eight bytes, none, and one byte.
Bytes type14Groups() {
	return {0xAB, 0xCD, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 0x00, 0x11, 0x00};
}

std::vector<ConversionCase> conversionCases() {
	const Bytes fill = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
	// Ten bytes that open both type 14 results: 42 inverted, low byte first, then 0xDF and seven
	// inverted zeros. 42 is these 10 plus four groups at their smallest size of 8.
	const Bytes type14Head = concat({{0xD5, 0xFF, 0xDF}, fill});
	// Cartridge bytes come out inverted. Type 1 adds nothing, types 2 and 3 already begin with
	// their own length (04 00 for four bytes), and graphics, sounds and costumes get header() with
	// the raw length in front. Graphics code 0x85 means five literal bytes and 0x0B a run of
	// eleven, together the 16 bytes that a count of 1 asks for. A type 14 group becomes 0xDF and
	// its bytes, filled up with 0xFF to eight; the terminator is dropped.
	return {
		{"IndexBlockIsCopied", 1, {0x01, 0x02, 0x03}, {0xFE, 0xFD, 0xFC}},
		{"RoomKeepsItsLengthWord", 2, {0x04, 0x00, 0xAA, 0xBB}, {0xFB, 0xFF, 0x55, 0x44}},
		{"ScriptKeepsItsLengthWord", 3, {0x03, 0x00, 0x10}, {0xFC, 0xFF, 0xEF}},
		{"CostumeGetsAHeader", 5, {0x10, 0x20}, concat({header(2), {0xEF, 0xDF}})},
		{"CostumeSlotGetsAHeader", 13, {0x10}, concat({header(1), {0xEF}})},
		{"GraphicsLiteralsAndRuns", 6, {0x01, 0x85, 1, 2, 3, 4, 5, 0x0B, 0x77},
		 concat({header(9), inverted({0x01, 0x85, 1, 2, 3, 4, 5, 0x0B, 0x77})})},
		{"GraphicsCountZeroDecodes4096", 7, graphicsOf4096(), concat({header(67), inverted(graphicsOf4096())})},
		{"SampledSound", 4, {0x02, 0x64, 0x02, 0xA1, 0xA2, 0xB1, 0xB2, 0x10, 0xFE},
		 concat({header(9), {0xFD, 0x9B}, inverted({0x02, 0xA1, 0xA2, 0xB1, 0xB2, 0x10, 0xFE})})},
		{"CommandSound", 4, {0x01, 0x0A, 0x05, 1, 2, 3, 4, 0x20, 0x30, 0xFF},
		 concat({header(10), {0xFE, 0xF5}, inverted({0x05, 1, 2, 3, 4, 0x20, 0x30, 0xFF})})},
		{"CommandSoundOfKindFour", 4, {0x04, 0x0A, 0xFE}, concat({header(3), {0xFB, 0xF5, 0x01}})},
		{"ZeroTerminatedGroupsArePadded", 14, type14Groups(),
		 concat({type14Head, {0xDF, 0x54, 0x32, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
		         {0xDF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0xF7},
		         {0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
		         {0xDF, 0xEE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}})},
		// The image goes on with non-zero bytes: the groups end with the piece.
		{"GroupsWithoutTerminatorStopAtTheLength", 14, {0x41, 0x42},
		 concat({type14Head, {0xDF, 0xBE, 0xBD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
		         {0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
		         {0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
		         {0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}})},
	};
}

class ScummNesFileConversion : public ScummNesFileTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ScummNesFileConversion, ConvertsThePiece) {
	const ConversionCase &c = GetParam();
	const Resource resource = cartridge.place(0x100, c.raw);
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	EXPECT_EQ(c.expected, extract(reader, resource, c.type));
}

INSTANTIATE_TEST_SUITE_P(ScummNes, ScummNesFileConversion, ::testing::ValuesIn(conversionCases()),
                         [](const ::testing::TestParamInfo<ConversionCase> &info) { return info.param.name; });

TEST_F(ScummNesFileTest, NoResourceProducesNothingForAnyType) {
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	// A length of 0 is answered before the type matters: type 15 also gives 0 here, though it ends
	// with an error once it has a length.
	const Resource none = {0, 0};
	for (ScummNESFile::ResType type : {1, 4, 6, 14, 15})
		EXPECT_EQ(0, reader.extractResource(nullptr, &none, type)) << type;
}

struct ConversionErrorCase {
	const char *name;
	ScummNESFile::ResType type;
	Bytes raw;
	const char *message;
};

std::vector<ConversionErrorCase> conversionErrorCases() {
	// In the texts "was" is the number of bytes consumed, or for rooms and scripts the length word
	// in the data, and "should be" is the length in the record. Graphics running past the length
	// stop at the eighth byte, one beyond the 7 allowed. 0x80 is a literal block of no bytes, so
	// the decoded size never grows, and that same limit is what ends the loop.
	return {
		{"UnknownType", 15, {0x01}, "extract_resource - unknown resource type 15 specified"},
		{"RoomLengthWord", 2, {0x05, 0x00, 0x01, 0x02},
		 "extract_resource - length mismatch while extracting room/script resource (was 0005, should be 0004)"},
		{"ScriptLengthWord", 3, {0x00, 0x01, 0x01, 0x02},
		 "extract_resource - length mismatch while extracting room/script resource (was 0100, should be 0004)"},
		{"GraphicsEndBeforeTheLength", 6, {0x01, 0x10, 0x33, 0x44, 0x55},
		 "extract_resource - length mismatch while extracting graphics resource (was 0003, should be 0005)"},
		{"GraphicsRunningPastTheLength", 6, {0x01, 0x85, 1, 2, 3, 4, 5},
		 "extract_resource - length mismatch while extracting graphics resource (was 0008, should be 0007)"},
		{"GraphicsWithoutProgress", 7, {0x01, 0x80, 0x80, 0x80, 0x80},
		 "extract_resource - length mismatch while extracting graphics resource (was 0006, should be 0005)"},
		{"UnknownSound", 4, {0x03, 0x0A}, "extract_resource - unknown sound type 3/10 detected"},
		{"SampledSoundWithCommandMode", 4, {0x02, 0x0A}, "extract_resource - unknown sound type 2/10 detected"},
		{"SoundWithoutTerminator", 4, {0x00, 0x0A, 0x20, 0x01, 0x20, 0x01},
		 "extract_resource - length mismatch while extracting sound resource (was 0007, should be 0006)"},
		{"SoundShorterThanItsLength", 4, {0x02, 0x64, 0x00, 0xFE, 0x00},
		 "extract_resource - length mismatch while extracting sound resource (was 0004, should be 0005)"},
	};
}

class ScummNesFileConversionError : public ScummNesFileTest,
                                    public ::testing::WithParamInterface<ConversionErrorCase> {};

TEST_P(ScummNesFileConversionError, EndsWithItsText) {
	const ConversionErrorCase &c = GetParam();
	const Resource resource = cartridge.place(0x100, c.raw);
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	EXPECT_EQ(c.message, errorOf([&] { reader.extractResource(nullptr, &resource, c.type); }));
}

INSTANTIATE_TEST_SUITE_P(ScummNes, ScummNesFileConversionError, ::testing::ValuesIn(conversionErrorCases()),
                         [](const ::testing::TestParamInfo<ConversionErrorCase> &info) { return info.param.name; });

TEST_F(ScummNesFileTest, PieceRunningOffTheImageEndsInAMismatch) {
	const uint32_t offset = static_cast<uint32_t>(cartridge.size() - 3);
	Resource resource = cartridge.place(offset, {0x01, 0x85, 0x01});
	// Claims more than the three bytes left in the image. The 0x85 block needs five literals, one
	// is there, and the failed fourth read is counted: 0004 against 000A, which is 10.
	resource.length = 10;
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	EXPECT_EQ("extract_resource - length mismatch while extracting graphics resource (was 0004, should be 000A)",
	          errorOf([&] { reader.extractResource(nullptr, &resource, 6); }));

	// Starts past the end of the image, so the very first read fails and is counted as 1.
	const Resource beyond = {static_cast<uint32_t>(cartridge.size() + 100), 4};
	EXPECT_EQ("extract_resource - length mismatch while extracting graphics resource (was 0001, should be 0004)",
	          errorOf([&] { reader.extractResource(nullptr, &beyond, 7); }));
}

TEST_F(ScummNesFileTest, MissingResourceRecordEnds) {
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	EXPECT_EQ("extract_resource - no resource specified", errorOf([&] { reader.extractResource(nullptr, nullptr, 2); }));
}

// --- generated members ---

// Release data over a cartridge with three room files:
//   1: room 1, graphics 0, script 7, sound 3, costume 4, slot 78
//   2: room 2, costume 0
//   54: room 54, costume set 25 entry 1, slot 77, graphics pair entry 1
class ScummNesFileMembers : public ScummNesFileTest {
protected:
	void SetUp() override {
		ScummNesFileTest::SetUp();
		for (int i = 0; i < 775; ++i)
			indexBlockBytes.push_back(static_cast<uint8_t>(i * 7));
		indexBlocks[0] = cartridge.place(0x0100, indexBlockBytes);
		// Filled differently from the first block, so the index bytes tell which release's block
		// was taken.
		indexBlocks[1] = cartridge.place(0x0500, Bytes(775, 0x3C));
		rooms[1] = cartridge.place(0x1000, {0x04, 0x00, 0xAA, 0xBB});
		rooms[2] = cartridge.place(0x1010, {0x03, 0x00, 0xCC});
		rooms[54] = cartridge.place(0x1020, {0x02, 0x00});
		graphics[0] = cartridge.place(0x1100, {0x01, 0x10, 0x99});
		scripts[7] = cartridge.place(0x1200, {0x05, 0x00, 1, 2, 3});
		sounds[3] = cartridge.place(0x1300, {0x00, 0x0A, 0xFF});
		costumes[0] = cartridge.place(0x1400, {0x61});
		costumes[4] = cartridge.place(0x1410, {0x62, 0x63});
		// Four zero bytes are four empty groups, which convert to 10 + 4 * 8 = 42 bytes.
		slot78[0] = cartridge.place(0x1500, {0x00, 0x00, 0x00, 0x00});
		slot77[0] = cartridge.place(0x1510, {0x64});
		set25[1] = cartridge.place(0x1520, {0x65, 0x66, 0x67});
		pairs[1] = cartridge.place(0x1530, {0x01, 0x0F, 0x00, 0x01, 0x00});

		// The first two release slots share one block and the third gets the other, which
		// IndexBlockComesFromTheRelease expects for Sweden.
		indexGroup = {ScummNESFile::kResIndexBlock, 1, {&indexBlocks[0], &indexBlocks[0], &indexBlocks[1]}};
		roomGroup = groupOf(ScummNESFile::kResRoom, rooms, 55);
		graphicsGroup = groupOf(ScummNESFile::kResGraphics, graphics, 40);
		scriptGroup = groupOf(ScummNESFile::kResScript, scripts, 179);
		soundGroup = groupOf(ScummNESFile::kResSound, sounds, 82);
		costumeGroup = groupOf(ScummNESFile::kResCostume, costumes, 25);
		slot78Group = groupOf(ScummNESFile::kResCostumeSlot78, slot78, 1);
		slot77Group = groupOf(ScummNESFile::kResCostumeSlot77, slot77, 1);
		set25Group = groupOf(ScummNESFile::kResCostumeSet25, set25, 2);
		pairGroup = groupOf(ScummNESFile::kResGraphicsPair, pairs, 2);

		// The order here is the order of the pieces in the generated room file, and so decides the
		// offsets in the index. A null group ends the list.
		file1 = {{&roomGroup, 1}, {&graphicsGroup, 0}, {&scriptGroup, 7}, {&soundGroup, 3},
		         {&costumeGroup, 4}, {&slot78Group, 0}, {nullptr, 0}};
		file2 = {{&roomGroup, 2}, {&costumeGroup, 0}, {nullptr, 0}};
		file54 = {{&roomGroup, 54}, {&set25Group, 1}, {&slot77Group, 0}, {&pairGroup, 1}, {nullptr, 0}};
		// Holds pointers into the three vectors. Tests may replace an entry in place, but adding
		// one could move the storage and leave the old address here.
		lfl = {{1, file1.data()}, {2, file2.data()}, {54, file54.data()}, {-1, nullptr}};
		cartridge.data.indexBlock = &indexGroup;
		cartridge.data.lflTable = lfl.data();
	}

	// Skips the two leading bytes and the index block, then inverts, so that the table can be
	// compared in plain values.
	Bytes indexTableOf(const Bytes &member) const {
		return inverted(Bytes(member.begin() + 2 + 775, member.end()));
	}

	static uint16_t offsetAt(const Bytes &table, size_t at) { return table[at] | (table[at + 1] << 8); }

	Bytes indexBlockBytes;
	Resource indexBlocks[2] = {};
	// Records that SetUp does not place stay {0, 0}, which converts to nothing.
	Resource rooms[55] = {};
	Resource graphics[40] = {};
	Resource scripts[179] = {};
	Resource sounds[82] = {};
	Resource costumes[25] = {};
	Resource slot78[1] = {};
	Resource slot77[1] = {};
	Resource set25[2] = {};
	Resource pairs[2] = {};
	ResourceGroup indexGroup{}, roomGroup{}, graphicsGroup{}, scriptGroup{}, soundGroup{}, costumeGroup{};
	ResourceGroup slot78Group{}, slot77Group{}, set25Group{}, pairGroup{};
	std::vector<LFLEntry> file1, file2, file54;
	std::vector<LFL> lfl;
};

TEST_F(ScummNesFileMembers, IndexIsTheBlockThenTheTable) {
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	ASSERT_TRUE(reader.openSubFile("00.LFL"));
	ASSERT_EQ(2082, reader.size());
	const Bytes member = readAll(reader);
	ASSERT_EQ(2082u, member.size());
	EXPECT_EQ(0xBC, member[0]);
	EXPECT_EQ(0xB9, member[1]);
	EXPECT_EQ(inverted(indexBlockBytes), Bytes(member.begin() + 2, member.begin() + 777));

	const Bytes table = indexTableOf(member);
	ASSERT_EQ(1305u, table.size());
	// Slots that no room file fills have to be zero. The table holds room numbers followed by
	// two-byte offsets, four times over: 55 slots at 0 and 55, 80 at 165 and 245, 200 at 405 and
	// 605, 100 at 1005 and 1105, which ends at 1305.
	Bytes expected(1305, 0);
	auto store = [&](size_t roomAt, size_t offsetsAt, size_t slot, uint8_t room, uint16_t offset) {
		expected[roomAt + slot] = room;
		expected[offsetsAt + 2 * slot] = offset & 0xFF;
		expected[offsetsAt + 2 * slot + 1] = offset >> 8;
	};
	// Room file 1: room 4 bytes, graphics 3 + 2, script 5, sound 3 + 2, costume 2 + 2.
	store(0, 55, 1, 1, 0);
	// Each offset is the sum of the converted sizes before it, headers included: 4, 4 + 5 = 9, 9 +
	// 5 = 14, 14 + 5 = 19, 19 + 4 = 23. Graphics and the numbered slots share the 80-slot table
	// with the costumes; graphics 0 lands in slot 37.
	store(165, 245, 37, 1, 4);
	store(405, 605, 7, 1, 9);
	store(1005, 1105, 3, 1, 14);
	store(165, 245, 4, 1, 19);
	store(165, 245, 78, 1, 23);
	// Room file 2: room 3 bytes.
	store(0, 55, 2, 2, 0);
	store(165, 245, 0, 2, 3);
	// Room file 54: room 2 bytes, costume set 3 + 2, slot 77 1 + 2.
	store(0, 55, 54, 54, 0);
	// Entry 1 of set 25 goes to 25 + 1 = 26, slot 77 keeps its number, and entry 1 of the graphics
	// pair goes to 34.
	store(165, 245, 26, 54, 2);
	store(165, 245, 77, 54, 7);
	store(165, 245, 34, 54, 10);
	EXPECT_EQ(expected, table);
}

TEST_F(ScummNesFileMembers, IndexBlockComesFromTheRelease) {
	cartridge.write(tree, ScummNESFile::kReleaseSweden);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	ASSERT_TRUE(reader.openSubFile("00.LFL"));
	const Bytes member = readAll(reader);
	ASSERT_EQ(2082u, member.size());
	EXPECT_EQ(Bytes(775, 0xC3), Bytes(member.begin() + 2, member.begin() + 777));
}

TEST_F(ScummNesFileMembers, RoomFileIsItsPiecesThenTheEndMark) {
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	ASSERT_TRUE(reader.openSubFile("02.LFL"));
	// The room begins with its own inverted length word, the costume gets a header, and 2E 0A
	// closes the file: 3 + 3 + 2 = 8 bytes.
	EXPECT_EQ(concat({{0xFC, 0xFF, 0x33}, header(1), {0x9E}, {0x2E, 0x0A}}), readAll(reader));

	ASSERT_TRUE(reader.openSubFile("01.LFL"));
	EXPECT_EQ(4 + 5 + 5 + 5 + 4 + 42 + 2, reader.size());
	ASSERT_TRUE(reader.openSubFile("54.LFL"));
	const Bytes room54 = readAll(reader);
	ASSERT_EQ(2u + 5 + 3 + 7 + 2, room54.size());
	EXPECT_EQ(Bytes({0xFD, 0xFF}), Bytes(room54.begin(), room54.begin() + 2));
	EXPECT_EQ(Bytes({0x2E, 0x0A}), Bytes(room54.end() - 2, room54.end()));
}

TEST_F(ScummNesFileMembers, ReadAppliesTheMaskByte) {
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	ASSERT_TRUE(reader.openSubFile("02.LFL"));
	reader.setMaskByte(0xFF);
	uint8_t first[3] = {};
	// The member holds inverted bytes, so a mask of 0xFF gives back the bytes of the cartridge.
	ASSERT_EQ(3u, reader.read(first, 3));
	EXPECT_EQ(Bytes({0x03, 0x00, 0xCC}), Bytes(first, first + 3));
}

struct MemberNameCase {
	const char *name;
	bool served;
	int64_t size;
};

class ScummNesFileMemberName : public ScummNesFileMembers, public ::testing::WithParamInterface<MemberNameCase> {};

TEST_P(ScummNesFileMemberName, TwoDigitsBeforeTheLastDot) {
	const MemberNameCase &c = GetParam();
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	EXPECT_EQ(c.served, reader.openSubFile(c.name));
	EXPECT_EQ(c.size, reader.size());
}

// disk02.LFL gives the 8 bytes of room file 2, as only the two characters before the last dot
// count. 99 is a well-formed number without an entry in the table. No name function is passed
// because these names contain dots, which test names may not.
INSTANTIATE_TEST_SUITE_P(ScummNes, ScummNesFileMemberName,
                         ::testing::Values(MemberNameCase{"00.LFL", true, 2082}, MemberNameCase{"00.lfl", true, 2082},
                                           MemberNameCase{"disk02.LFL", true, 8}, MemberNameCase{"1.LFL", false, -1},
                                           MemberNameCase{".LFL", false, -1}, MemberNameCase{"02LFL", false, -1},
                                           MemberNameCase{"0x.LFL", false, -1}, MemberNameCase{"-1.LFL", false, -1},
                                           MemberNameCase{"99.LFL", false, -1}));

TEST_F(ScummNesFileMembers, OpenAndCloseDropTheMember) {
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	ASSERT_TRUE(reader.openSubFile("00.LFL"));
	// Opening again without a close already drops the member, so it has to be selected anew.
	ASSERT_TRUE(reader.open(imagePath()));
	EXPECT_EQ(-1, reader.size());
	ASSERT_TRUE(reader.openSubFile("00.LFL"));
	reader.close();
	EXPECT_FALSE(reader.isOpen());
	EXPECT_EQ(-1, reader.size());
	EXPECT_TRUE(reader.eos());
}

TEST_F(ScummNesFileMembers, IndexDigestCoversTheWholeMember) {
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	ASSERT_TRUE(reader.openSubFile("00.LFL"));
	const Bytes member = readAll(reader);
	// readAll leaves the stream at its end. The 1048576 bytes asked for are far more than the 2082
	// there are, and the digest still equals that of the member.
	reader.seek(0);
	EXPECT_EQ(Common::computeMD5AsString(member.data(), member.size()), Common::computeStreamMD5AsString(reader, 1048576));
}

struct UnindexedCase {
	const char *name;
	ScummNESFile::ResType type;
	uint16_t index;
};

class ScummNesFileUnindexed : public ScummNesFileMembers, public ::testing::WithParamInterface<UnindexedCase> {};

TEST_P(ScummNesFileUnindexed, EndsTheIndex) {
	const UnindexedCase &c = GetParam();
	const Resource none[55] = {};
	// Its records are all {0, 0}, so the room file itself still opens; only building the index,
	// which needs a slot for the entry, ends with the error. Declared before the reader, so it
	// outlives it.
	ResourceGroup stray = groupOf(c.type, none, 55);
	file2[1] = {&stray, c.index};
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	ASSERT_TRUE(reader.openSubFile("02.LFL"));
	EXPECT_EQ("Unindexed entry found", errorOf([&] { reader.openSubFile("00.LFL"); }));
	// The member served before stays intact.
	EXPECT_EQ(5, reader.size());
}

INSTANTIATE_TEST_SUITE_P(ScummNes, ScummNesFileUnindexed,
                         ::testing::Values(UnindexedCase{"IndexBlockInARoomFile", ScummNESFile::kResIndexBlock, 0},
                                           UnindexedCase{"UnknownType", 15, 0},
                                           UnindexedCase{"BeyondTheSlots", ScummNESFile::kResCostumeSlot77, 1}),
                         [](const ::testing::TestParamInfo<UnindexedCase> &info) { return info.param.name; });

TEST_F(ScummNesFileMembers, EntryBeyondItsGroupIsAMissingRecord) {
	// The group holds entries 0 to 24, so 25 is the first index without a record.
	file2[1] = {&costumeGroup, 25};
	cartridge.write(tree);
	ScummNESFile reader(cartridge.data);
	ASSERT_TRUE(reader.open(imagePath()));
	EXPECT_EQ("extract_resource - no resource specified", errorOf([&] { reader.openSubFile("02.LFL"); }));
}

} // namespace
