/*
 * Tests a scanner that looks for Level 9 game code in raw bytes, and the lookup that names the
 * game. The first part walks short instruction sequences, builds minimal files of versions 1 to 4
 * and feeds the scanner random and repetitive data to check its limits and speed. The second part
 * takes lengths, checksums and CRCs from synthetic stories and looks them up in small tables. The
 * last test joins both through detectGames. Most scan tests rest on straightCode, because a scan
 * refuses code whose walk covers too few bytes.
 */
#include "common/fs-observer.h"
#include "common/temp_tree.h"
#include "engines/glk/level9/detection.h"
#include "engines/glk/level9/game_detection.h"
#include "engines/glk/level9/scanner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <random>
#include <string>
#include <vector>

using namespace Glk::Level9;

namespace {

using Bytes = std::vector<uint8_t>;

void putWord(Bytes &data, size_t offset, uint16_t value) {
	// Overwrites in place and never grows the data, so offset + 1 must lie inside it. 0x2100 is
	// stored as 00 21.
	data[offset] = static_cast<uint8_t>(value & 0xFF);
	data[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void putBytes(Bytes &data, size_t offset, const Bytes &bytes) {
	std::copy(bytes.begin(), bytes.end(), data.begin() + offset);
}

// A straight run of one-byte instructions ended by an exit: `count` + 1 bytes of code.
Bytes straightCode(size_t count) {
	// With count 120 the walk covers 121 bytes, enough for a scan to accept; with 99 it covers
	// 100, which is refused.
	Bytes code(count, 0x1C);
	code.push_back(0x0E);
	return code;
}

struct WalkResult {
	bool answer;
	long covered;
	bool jumpStopped;
	bool version4Call;
};

WalkResult walk(const Bytes &code, bool rts = false) {
	Scanner scanner;
	// One mark byte per code byte, all zero at the start, because a marked position counts as
	// already walked and ends the walk.
	Bytes image(code.size(), 0);
	long covered = 0, minPos = 0, maxPos = 0;
	bool jumpStopped = false, version4Call = false;
	const bool answer = scanner.ValidateSequence(code.data(), image.data(), 0, 0, covered, static_cast<uint32_t>(code.size()),
	                                             minPos, maxPos, rts, jumpStopped, &version4Call);
	return { answer, covered, jumpStopped, version4Call };
}

struct WalkCase {
	const char *what;
	Bytes code;
	bool rts;
	bool answer;
	long covered;
};

class GlkLevel9Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(GlkLevel9Walk, AnswersAndCoversTheCode) {
	const WalkCase &c = GetParam();
	const WalkResult result = walk(c.code, c.rts);
	EXPECT_EQ(result.answer, c.answer);
	EXPECT_EQ(result.covered, c.covered);
}

// An offset byte counts from its own position: in 20 01 02 it stands at 1 and leads to 1 + 1 = 2,
// while 80 leads to 1 - 128 = -127. Bit 0x20 selects such a byte instead of a two-byte address,
// and bit 0x40 a one-byte constant instead of two. A return passes after a goto even with rts
// false, but fails after a conditional jump. Covered includes operands that are absent: 1C 07 00
// gives 1 + 5 = 6 from three bytes. An invalid opcode is counted before the walk fails.
INSTANTIATE_TEST_SUITE_P(GlkLevel9Opcodes, GlkLevel9Walk, ::testing::Values(
	WalkCase{ "exit", { 0x0E, 0x0C }, false, true, 1 },
	WalkCase{ "invalid 12", { 0x1C, 0x0C }, false, false, 2 },
	WalkCase{ "invalid 13", { 0x0D }, false, false, 1 },
	WalkCase{ "invalid 29", { 0x1D }, false, false, 1 },
	WalkCase{ "invalid 30", { 0x1E }, false, false, 1 },
	WalkCase{ "invalid 31", { 0x1F }, false, false, 1 },
	WalkCase{ "return outside a call", { 0x02 }, false, false, 1 },
	WalkCase{ "return inside a call", { 0x02 }, true, true, 1 },
	WalkCase{ "goto by offset to a return", { 0x20, 0x01, 0x02 }, false, true, 3 },
	WalkCase{ "goto by address", { 0x00, 0x03, 0x00, 0x0E }, false, true, 4 },
	WalkCase{ "goto before the file", { 0x20, 0x80 }, false, false, 2 },
	WalkCase{ "goto past the file", { 0x20, 0x7F }, false, false, 2 },
	WalkCase{ "goto onto walked code", { 0x1C, 0x20, 0xFF }, false, true, 3 },
	WalkCase{ "gosub, return, exit", { 0x21, 0x02, 0x0E, 0x02 }, false, true, 4 },
	WalkCase{ "gosub to invalid code", { 0x21, 0x02, 0x0E, 0x0C }, false, false, 3 },
	WalkCase{ "operands of 3, 4, 21, 22", { 0x03, 0, 0x04, 0, 0x15, 0, 0x16, 0, 0x0E }, false, true, 9 },
	WalkCase{ "two-byte constant", { 0x05, 0, 0, 0x0E }, false, true, 4 },
	WalkCase{ "one-byte constant", { 0x45, 0, 0x0E }, false, true, 3 },
	WalkCase{ "operands of 7, 15, 23", { 0x07, 0, 0, 0, 0, 0x0F, 0, 0, 0, 0, 0x17, 0, 0, 0, 0, 0, 0, 0x0E }, false, true, 18 },
	WalkCase{ "constant and a byte", { 0x08, 0, 0, 0, 0x48, 0, 0, 0x0E }, false, true, 8 },
	WalkCase{ "operands of 9, 10, 11", { 0x09, 0, 0, 0x0A, 0, 0, 0x0B, 0, 0, 0x0E }, false, true, 10 },
	WalkCase{ "20 with a second byte", { 0x14, 0x01, 0, 0x0E }, false, true, 4 },
	WalkCase{ "20 without one", { 0x14, 0x00, 0x0E }, false, true, 3 },
	WalkCase{ "list operation", { 0x8A, 0, 0, 0x0E }, false, true, 4 },
	WalkCase{ "unknown list operation", { 0x8B, 0, 0, 0x0E }, false, false, 3 },
	WalkCase{ "conditional jump taken and not", { 0x30, 0, 0, 0x02, 0x0E, 0x0E }, false, true, 6 },
	WalkCase{ "conditional jump to a return", { 0x30, 0, 0, 0x01, 0x02, 0x0E }, false, false, 5 },
	WalkCase{ "conditional jump with constant", { 0x78, 0, 0, 0x02, 0x0E, 0x0E }, false, true, 6 },
	WalkCase{ "conditional jump with two-byte constant", { 0x38, 0, 0, 0, 0x02, 0x0E, 0x0E }, false, true, 7 },
	WalkCase{ "driver call 1", { 0x06, 0x01, 0x0E }, false, true, 3 },
	WalkCase{ "driver call 2", { 0x06, 0x02, 0, 0x0E }, false, true, 4 },
	WalkCase{ "driver call 6", { 0x06, 0x06, 0x0E }, false, true, 3 },
	WalkCase{ "driver call 0", { 0x06, 0x00, 0x0E }, false, false, 2 },
	WalkCase{ "driver call 7", { 0x06, 0x07, 0x0E }, false, false, 2 },
	WalkCase{ "driver call 0xFA skips its text", { 0x06, 0xFA, 0x0C, 0x0D, 0, 0x0E }, false, true, 6 },
	WalkCase{ "driver call 0xFA text to the end", { 0x06, 0xFA, 0x0C, 0x0D }, false, true, 5 },
	WalkCase{ "code running off the end", { 0x1C, 0x1C }, false, true, 2 },
	WalkCase{ "operand past the end", { 0x1C, 0x07, 0 }, false, true, 6 }
), [](const ::testing::TestParamInfo<WalkCase> &info) {
	std::string name;
	// Test names may hold only letters, digits and underscores, so "invalid 12" becomes
	// "invalid_12". Two texts that differ only in punctuation would collide.
	for (const char *p = info.param.what; *p; ++p)
		name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
	return name;
});

TEST(GlkLevel9WalkState, ExitSetsJumpStoppedAndMarksStopLaterWalks) {
	const Bytes code = { 0x1C, 0x1C, 0x0E };
	Scanner scanner;
	Bytes image(code.size(), 0);
	// The walk starts at 1, so minPos and maxPos start there too. It covers 1C and 0E, ends one
	// past the exit at 3 and leaves byte 0 unmarked.
	long covered = 0, minPos = 1, maxPos = 1;
	bool jumpStopped = false;
	EXPECT_TRUE(scanner.ValidateSequence(code.data(), image.data(), 1, 0, covered, 3, minPos, maxPos, false, jumpStopped, nullptr));
	EXPECT_TRUE(jumpStopped);
	EXPECT_EQ(covered, 2);
	EXPECT_EQ(minPos, 1);
	EXPECT_EQ(maxPos, 3);
	EXPECT_EQ(image, (Bytes{ 0, 2, 2 }));

	// Walking into code already walked stops there, covering nothing more.
	covered = 0;
	// The marks in image are kept on purpose. From 0 one new byte is covered before the marked
	// byte 1 ends the walk, and minPos, carried over as 1, drops to 0.
	EXPECT_TRUE(scanner.ValidateSequence(code.data(), image.data(), 0, 0, covered, 3, minPos, maxPos, false, jumpStopped, nullptr));
	EXPECT_EQ(covered, 1);
	EXPECT_EQ(minPos, 0);
	covered = 0;
	// Starting on a marked byte still succeeds. The flag set by the exit is false again after
	// these two walks, which ended on marks and not on an exit.
	EXPECT_TRUE(scanner.ValidateSequence(code.data(), image.data(), 2, 0, covered, 3, minPos, maxPos, false, jumpStopped, nullptr));
	EXPECT_EQ(covered, 0);
	EXPECT_FALSE(jumpStopped);
}

// A driver call 1 prepared as version 4 games do: a constant 0x48 of kind
// 0x0E, 0x20 or 0x22 carrying the value a list operation 0x89 then uses.
Bytes version4DriverCall(uint8_t kind, uint8_t constantValue, uint8_t listValue) {
	// The call 06 01 stands at 7. The constant and the list operation fill bytes 0 to 5, and the
	// 1C at 6 separates them from the call.
	return { 0x48, kind, constantValue, 0x89, 0x00, listValue, 0x1C, 0x06, 0x01, 0x0E };
}

TEST(GlkLevel9DriverCall, Version4CallsAreRecognisedByTheirSetUp) {
	EXPECT_TRUE(walk(version4DriverCall(0x0E, 5, 5)).version4Call);
	EXPECT_TRUE(walk(version4DriverCall(0x20, 5, 5)).version4Call);
	EXPECT_TRUE(walk(version4DriverCall(0x22, 5, 5)).version4Call);
	EXPECT_FALSE(walk(version4DriverCall(0x21, 5, 5)).version4Call);
	EXPECT_FALSE(walk(version4DriverCall(0x0E, 5, 6)).version4Call);
	EXPECT_TRUE(walk(version4DriverCall(0x0E, 5, 5)).answer);
}

TEST(GlkLevel9DriverCall, CheckLooksOnlyAtBytesInsideTheFile) {
	const Bytes code = { 0x89, 0x00, 0x05, 0x06, 0x01 };
	// Both candidate set-up positions lie before the file's first byte.
	EXPECT_FALSE(Scanner::CheckCallDriverV4(code.data(), 5, 3));
	EXPECT_FALSE(Scanner::CheckCallDriverV4(code.data(), 5, 0));
	// Here the list operation ends right before the call at 6, without the extra instruction of
	// version4DriverCall; both spacings are recognised.
	const Bytes late = { 0x48, 0x22, 0x05, 0x89, 0x00, 0x05 };
	EXPECT_TRUE(Scanner::CheckCallDriverV4(late.data(), 6, 6));
}

TEST(GlkLevel9Operands, AddressesAndConstants) {
	const Bytes code = { 0xFE, 0x34, 0x12 };
	long pos = 0;
	// 0xFE is -2, added to the byte's own position 0; the base 100 plays no part in this form.
	EXPECT_EQ(Scanner::scangetaddr(0x20, code.data(), 3, pos, 100), -2);
	EXPECT_EQ(pos, 1);
	pos = 1;
	// The word 34 12 is 0x1234 = 4660, and with the base 100 the result is 4760; pos moves past
	// both bytes.
	EXPECT_EQ(Scanner::scangetaddr(0x00, code.data(), 3, pos, 100), 100 + 0x1234);
	EXPECT_EQ(pos, 3);
	pos = 2;
	EXPECT_EQ(Scanner::scanmovewa5d0(code.data(), 3, pos), 0x0012);  // the byte past the end reads as zero
	pos = 0;
	Scanner::scangetcon(0x40, pos);
	EXPECT_EQ(pos, 1);
	Scanner::scangetcon(0x00, pos);
	EXPECT_EQ(pos, 3);
}

// A version 3 or 4 game: header at 0, `code` at `entry`, the first
// 0x2101 bytes adding up to zero.
Bytes version3File(const Bytes &code, uint16_t entry = 0x200) {
	Bytes file(0x2200, 0);
	putWord(file, 0, 0x2100);
	putWord(file, 2, 1);
	putWord(file, 4, 1);
	putWord(file, 10, 1);
	putWord(file, 12, 1);
	for (int k = 18; k < 38; k += 2)
		putWord(file, k, 0x100);
	putWord(file, 38, 0x8000);
	putWord(file, 40, entry);
	putBytes(file, entry, code);
	uint8_t sum = 0;
	for (size_t i = 0; i < 0x2101; ++i)
		sum = static_cast<uint8_t>(sum + file[i]);
	// Byte 0x2000 was zero and lies behind the code, so it can absorb the sum: for a sum of 0x30
	// it becomes 0xD0, and the total is 0 modulo 256. Code placed at 0x200 must end before 0x2000,
	// or this step would change an instruction.
	file[0x2000] = static_cast<uint8_t>(file[0x2000] - sum);
	return file;
}

// A version 2 game: header at 0, `code` at `entry`, the checksum byte at 30
// covering bytes 32 to the length at 28.
Bytes version2File(const Bytes &code, uint16_t entry = 0x40) {
	Bytes file(0x180, 0);
	for (int k = 0; k < 24; k += 2)
		putWord(file, k, 0x20);
	putWord(file, 24, 0x8000);
	putWord(file, 26, entry);
	putWord(file, 28, 0x17F);
	putBytes(file, entry, code);
	uint8_t sum = 0;
	for (size_t i = 32; i < 0x180; ++i)
		sum = static_cast<uint8_t>(sum + file[i]);
	// Unlike the version 3 builder, which makes the total zero, this one stores the sum itself.
	// Byte 30 is outside the summed range 32 to 0x17F, so storing it does not alter the sum.
	file[30] = sum;
	return file;
}

// A version 1 game: a goto at `start` to code of `count` + 1 bytes; the walk covers `count` + 3.
Bytes version1File(size_t start, size_t count = 120) {
	Bytes file(start + 4 + count + 1 + 40, 0xFF);
	// The offset byte at start + 1 holds 4 and leads to start + 5, where the code begins. The two
	// goto bytes and the count + 1 bytes of code make count + 3; the three 0xFF bytes between them
	// are not walked.
	putBytes(file, start, { 0x20, 0x04 });
	putBytes(file, start + 5, straightCode(count));
	return file;
}

long scanFile(Scanner &scanner, const Bytes &file, const uint8_t **dictionary = nullptr, const uint8_t **code = nullptr) {
	return scanner.scanner(file.data(), static_cast<uint32_t>(file.size()), dictionary, code);
}

TEST(GlkLevel9Scan, FindsVersion3And4Code) {
	Scanner scanner;
	EXPECT_EQ(scanFile(scanner, version3File(straightCode(120))), 0);
	EXPECT_EQ(scanner.detectedVersion(), kLevel9V3);

	Bytes withDriverCall = version4DriverCall(0x0E, 5, 5);
	// The exit has to go, or the walk would end after 10 bytes. Without it the 9 remaining bytes
	// run into the straight code, and 9 + 121 = 130 bytes are covered.
	withDriverCall.pop_back();
	const Bytes rest = straightCode(120);
	withDriverCall.insert(withDriverCall.end(), rest.begin(), rest.end());
	EXPECT_EQ(scanFile(scanner, version3File(withDriverCall)), 0);
	EXPECT_EQ(scanner.detectedVersion(), kLevel9V4);
}

TEST(GlkLevel9Scan, RejectsShortOrImplausibleCode) {
	Scanner scanner;
	EXPECT_EQ(scanner.scan(version3File(straightCode(99)).data(), 0x2200), -1);   // covers 100 bytes only
	Bytes invalid = straightCode(120);
	invalid.back() = 0x0C;
	EXPECT_EQ(scanner.scan(version3File(invalid).data(), 0x2200), -1);
	Bytes badChecksum = version3File(straightCode(120));
	badChecksum[0x2000] ^= 1;
	EXPECT_EQ(scanner.scan(badChecksum.data(), 0x2200), -1);
	Bytes badReference = version3File(straightCode(120));
	putWord(badReference, 38, 0x8800);
	EXPECT_EQ(scanner.scan(badReference.data(), 0x2200), -1);
}

TEST(GlkLevel9Scan, FindsVersion2Code) {
	Scanner scanner;
	EXPECT_EQ(scanFile(scanner, version2File(straightCode(120))), 0);
	EXPECT_EQ(scanner.detectedVersion(), kLevel9V2);
	Bytes badChecksum = version2File(straightCode(120));
	badChecksum[30] ^= 1;
	EXPECT_EQ(scanner.ScanV2(badChecksum.data(), static_cast<uint32_t>(badChecksum.size())), -1);
}

TEST(GlkLevel9Scan, FindsVersion1CodeOnlyWhereItCanBeStored) {
	const Bytes file = version1File(3);
	Scanner scanner;
	const uint8_t *code = nullptr;
	EXPECT_EQ(scanFile(scanner, file, nullptr, &code), 0);
	EXPECT_EQ(scanner.detectedVersion(), kLevel9V1);
	EXPECT_EQ(code, file.data() + 3);

	// Without a place for the position the scan finds nothing.
	EXPECT_EQ(scanFile(scanner, file), -1);
	// The version still reads V1 after a failed scan, so a caller has to go by the returned
	// offset.
	EXPECT_EQ(scanner.detectedVersion(), kLevel9V1);

	// Code at the first byte is not taken either.
	code = nullptr;
	EXPECT_EQ(scanFile(scanner, version1File(0), nullptr, &code), -1);
	EXPECT_EQ(code, nullptr);

	// A walk of 10000 bytes or more is not version 1 code.
	EXPECT_EQ(scanFile(scanner, version1File(3, 9997), nullptr, &code), -1);
	EXPECT_EQ(scanFile(scanner, version1File(3, 9996), nullptr, &code), 0);
}

TEST(GlkLevel9Scan, FindsTheVersion1DictionaryByItsWords) {
	Bytes file = version1File(3);
	file.resize(1000, 0xFF);
	// The last letter of each word has its top bit set, K = 0x4B becoming 0xCB, and a key byte
	// follows. The keys here are 0x1A and 0x24; changing the first to 0x1B below leaves the game
	// unknown.
	const Bytes attack = { 0x41, 0x54, 0x54, 0x41, 0x43, 0xCB, 0x1A };
	const Bytes bunch = { 0x42, 0x55, 0x4E, 0x43, 0xC8, 0x24 };
	putBytes(file, 400, attack);
	putBytes(file, 500, bunch);

	Scanner scanner;
	const uint8_t *dictionary = nullptr;
	const uint8_t *code = nullptr;
	EXPECT_EQ(scanFile(scanner, file, &dictionary, &code), 0);
	EXPECT_EQ(scanner.v1GameIndex(), 0);
	ASSERT_NE(scanner.v1Game(), nullptr);
	EXPECT_EQ(scanner.v1Game()->dictionaryOffset, 301);
	// The row's offset is the distance from the dictionary's start to ATTACK, so the start is 400
	// - 301 = 99.
	EXPECT_EQ(dictionary, file.data() + 400 - 301);

	// A dictionary that would start before the file is not handed out.
	Bytes early = file;
	putBytes(early, 400, Bytes(7, 0xFF));
	// 200 - 301 = -101 lies before the file. The pointer is preset to a non-null value, so the
	// check proves that the scan wrote null; the game is still recognised.
	putBytes(early, 200, attack);
	dictionary = file.data();
	scanFile(scanner, early, &dictionary, &code);
	EXPECT_EQ(scanner.v1GameIndex(), 0);
	EXPECT_EQ(dictionary, nullptr);

	// Unknown keys name no game.
	Bytes unknown = file;
	unknown[406] = 0x1B;
	scanFile(scanner, unknown, &dictionary, &code);
	EXPECT_EQ(scanner.v1GameIndex(), -1);
	EXPECT_EQ(scanner.v1Game(), nullptr);
}

TEST(GlkLevel9Scan, ShortFilesAreScannedWithoutReadingPastThem) {
	std::mt19937 random(9);
	for (uint32_t size = 0; size <= 64; ++size) {
		for (int round = 0; round < 50; ++round) {
			Bytes file(size);
			// At least one byte in eight, on average, is 0x20, so that gotos turn up often even in
			// such short data.
			for (uint8_t &b : file)
				b = static_cast<uint8_t>(random() % 8 == 0 ? 0x20 : random());
			Scanner scanner;
			const uint8_t *dictionary = nullptr;
			const uint8_t *code = nullptr;
			const long offset = scanner.scanner(file.data(), size, &dictionary, &code);
			EXPECT_TRUE(offset == -1 || (offset >= 0 && offset < static_cast<long>(size)));
			// The code pointer is strictly above the start, since code at the first byte is not
			// taken; the dictionary may begin at the first byte.
			EXPECT_TRUE(!code || (code > file.data() && code < file.data() + size));
			EXPECT_TRUE(!dictionary || (dictionary >= file.data() && dictionary < file.data() + size));
		}
	}
	Scanner scanner;
	const Bytes tiny(33, 0);
	EXPECT_EQ(scanner.scan(tiny.data(), 32), -1);
	EXPECT_EQ(scanner.ScanV2(tiny.data(), 27), -1);
	EXPECT_EQ(scanner.ScanV1(tiny.data(), 19), -1);
}

Bytes repeated(const Bytes &pattern, size_t size) {
	Bytes file(size);
	for (size_t i = 0; i < size; ++i)
		file[i] = pattern[i % pattern.size()];
	return file;
}

TEST(GlkLevel9Scan, AnyLargeFileIsScannedQuickly) {
	std::mt19937 random(1);
	Bytes noise(65535);
	for (uint8_t &b : noise)
		b = static_cast<uint8_t>(random());
	// The patterns invite repeated or deep walking. In 20 01 each goto leads to the next pair, so
	// a scan that followed the whole chain again from every start would take quadratic time.
	const std::vector<Bytes> files = {
		noise,
		Bytes(65535, 0),
		Bytes(65535, 0x1C),
		repeated({ 0x20, 0x04 }, 65535),     // version 1 gotos everywhere
		repeated({ 0x20, 0x01 }, 65535),     // a chain of 32767 nested gotos
		repeated({ 0x06, 0xFA }, 65535),     // texts without an end
		repeated({ 0x21, 0x01 }, 65535),     // a chain of nested calls
	};
	for (const Bytes &file : files) {
		const auto start = std::chrono::steady_clock::now();
		Scanner scanner;
		scanFile(scanner, file);
		const auto elapsed = std::chrono::steady_clock::now() - start;
		EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 50) << int(file[0]) << " " << int(file[1]);
	}
}

// ---- identification ----

struct Story {
	// Members are set in the order of declaration: start is taken from data only after the bytes
	// have moved in. GameDetection follows start and size by reference, so a test can change them
	// later, and the Story must outlive the detection. Growing data could leave start dangling.
	Bytes data;
	const uint8_t *start;
	uint32_t size;
	explicit Story(Bytes bytes) : data(std::move(bytes)), start(data.data()), size(static_cast<uint32_t>(data.size())) {}
};

// Data of `size` bytes whose length word names `length`.
Bytes storyData(uint16_t length, size_t size) {
	Bytes data(size);
	for (size_t i = 0; i < size; ++i)
		data[i] = static_cast<uint8_t>(i * 7 + 3);
	putWord(data, 0, length);
	return data;
}

uint16_t crcOf(const Bytes &data, size_t length, size_t zeroBytes) {
	const uint8_t *start = data.data();
	uint32_t size = static_cast<uint32_t>(data.size());
	GameDetection detection(start, size);
	return detection.gln_get_buffer_crc(data.data(), length, zeroBytes);
}

TEST(GlkLevel9Crc, IsCrc16Arc) {
	const std::string check = "123456789";
	const Bytes bytes(check.begin(), check.end());
	EXPECT_EQ(crcOf(bytes, bytes.size(), 0), 0xBB3D);
	EXPECT_EQ(crcOf(bytes, 0, 0), 0);
	Bytes padded = bytes;
	padded.push_back(0);
	padded.push_back(0);
	EXPECT_EQ(crcOf(bytes, bytes.size(), 2), crcOf(padded, padded.size(), 0));
}

TEST(GlkLevel9Identify, ExactLookupPrefersTheMatchingCrc) {
	Story story(storyData(35, 40));
	// The byte at index length is the checksum, here 35 * 7 + 3 = 248, and the CRC runs over
	// length + 1 = 36 bytes and two zeros more.
	const uint8_t checksum = story.data[35];
	const uint16_t crc = crcOf(story.data, 36, 2);
	const Level9GameEntry games[] = {
		{ 35, checksum, static_cast<uint16_t>(crc + 1), "near", "Near", "" },
		{ 35, checksum, crc, "exact", "Exact", "pt. 1/Amiga" },
		{ 0, 0, 0, nullptr, nullptr, nullptr },
	};
	const Level9PatchEntry noPatches[] = { { 0, 0, 0, 0, 0 } };
	GameDetection detection(story.start, story.size, games, noPatches);
	const Level9GameEntry *game = detection.gln_gameid_identify_game();
	ASSERT_NE(game, nullptr);
	EXPECT_STREQ(game->gameId, "exact");
	// crc + 2 fits neither row: the relaxed search falls back to the first row with the length and
	// checksum, the strict one returns null.
	EXPECT_EQ(detection.gln_gameid_lookup_game(35, checksum, static_cast<uint16_t>(crc + 2), true), &games[0]);
	EXPECT_EQ(detection.gln_gameid_lookup_game(35, checksum, static_cast<uint16_t>(crc + 2), false), nullptr);
}

TEST(GlkLevel9Identify, RelaxedLookupTakesTheFirstRowOfLengthAndChecksum) {
	Story story(storyData(35, 40));
	const uint8_t checksum = story.data[35];
	const uint16_t crc = crcOf(story.data, 36, 2);
	// The first two rows hold the right CRC but a wrong checksum or length, so a CRC alone must
	// not match.
	const Level9GameEntry games[] = {
		{ 35, static_cast<uint8_t>(checksum + 1), crc, "otherchecksum", "Other", "" },
		{ 34, checksum, crc, "otherlength", "Other", "" },
		{ 35, checksum, static_cast<uint16_t>(crc + 1), "first", "First", "" },
		{ 35, checksum, static_cast<uint16_t>(crc + 2), "second", "Second", "" },
		{ 0, 0, 0, nullptr, nullptr, nullptr },
	};
	GameDetection detection(story.start, story.size, games);
	const Level9GameEntry *game = detection.gln_gameid_identify_game();
	ASSERT_NE(game, nullptr);
	EXPECT_STREQ(game->gameId, "first");
}

TEST(GlkLevel9Identify, PatchedCopiesAreKnownByTheOriginal) {
	Story story(storyData(35, 40));
	const uint8_t checksum = story.data[35];
	const uint16_t crc = crcOf(story.data, 36, 2);
	const Level9GameEntry games[] = {
		{ 35, 0x11, 0x2222, "original", "Original", "" },
		{ 0, 0, 0, nullptr, nullptr, nullptr },
	};
	// A row reads length, original checksum and CRC, then those of the patched copy. The search
	// goes by the patched values, which is why the original's own pair finds nothing below.
	const Level9PatchEntry patches[] = {
		{ 35, 0x11, 0x2222, checksum, crc },
		{ 0, 0, 0, 0, 0 },
	};
	GameDetection detection(story.start, story.size, games, patches);
	EXPECT_EQ(detection.gln_gameid_identify_game(), &games[0]);
	EXPECT_EQ(detection.gln_gameid_lookup_patch(35, checksum, crc), &patches[0]);
	EXPECT_EQ(detection.gln_gameid_lookup_patch(35, 0x11, 0x2222), nullptr);
}

TEST(GlkLevel9Identify, Version1LayoutSumsTheWholeGame) {
	Bytes data = storyData(0xFFFF, 60);  // the length word at 0 means nothing here
	// These bytes make up the layout: the word at 4 is 0x0020, the one at 10 is 0x8000, and those
	// at 20 and 22 are equal. The word at 28 then gives the length, 50. All must be set before the
	// sum and the CRC are taken.
	data[4] = 0x20;
	data[5] = 0;
	data[10] = 0;
	data[11] = 0x80;
	data[22] = data[20];
	data[23] = data[21];
	putWord(data, 28, 50);
	uint8_t checksum = 0;
	for (size_t i = 0; i <= 50; ++i)
		checksum = static_cast<uint8_t>(checksum + data[i]);
	const uint16_t crc = crcOf(data, 51, 2);
	const Level9GameEntry games[] = {
		{ 50, checksum, crc, "early", "Early", "" },
		{ 0, 0, 0, nullptr, nullptr, nullptr },
	};
	Story story(data);
	GameDetection detection(story.start, story.size, games);
	EXPECT_EQ(detection.gln_gameid_identify_game(), &games[0]);

	// With the layout broken, the length is taken from offset 0 again, and 0xFFFF lies far outside
	// the 60 bytes.
	story.data[23] ^= 1;  // no longer the version 1 layout
	EXPECT_EQ(detection.gln_gameid_identify_game(), nullptr);
}

TEST(GlkLevel9Identify, DataTooShortOrLengthOutsideIsNeverIdentified) {
	Story story(storyData(20, 30));
	const uint16_t crc = crcOf(story.data, 21, 2);
	const Level9GameEntry games[] = {
		{ 20, story.data[20], crc, "short", "Short", "" },
		{ 30, 0, 0, "outside", "Outside", "" },
		{ 0, 0, 0, nullptr, nullptr, nullptr },
	};
	GameDetection detection(story.start, story.size, games);
	EXPECT_EQ(detection.gln_gameid_identify_game(), &games[0]);
	// 30 bytes are enough and 29 are not, although the game itself needs only 21.
	story.size = 29;
	EXPECT_EQ(detection.gln_gameid_identify_game(), nullptr);

	story.size = 30;
	// A length of 30 needs byte 30, but the last byte is 29; the row listed for that length must
	// not help.
	putWord(story.data, 0, 30);
	EXPECT_EQ(detection.gln_gameid_identify_game(), nullptr);
	putWord(story.data, 0, 0xFFFF);
	EXPECT_EQ(detection.gln_gameid_identify_game(), nullptr);
}

TEST(GlkLevel9Identify, GameNameIsCachedUntilReset) {
	Story story(storyData(35, 40));
	const Level9GameEntry games[] = {
		{ 35, story.data[35], crcOf(story.data, 36, 2), "named", "Named Game", "" },
		{ 0, 0, 0, nullptr, nullptr, nullptr },
	};
	// The pointer is null at construction and set later, which works because the detection refers
	// to this variable.
	const uint8_t *start = nullptr;
	GameDetection detection(start, story.size, games);
	EXPECT_EQ(detection.gln_gameid_get_game_name(), nullptr);  // no data: nothing cached

	start = story.start;
	EXPECT_STREQ(detection.gln_gameid_get_game_name(), "Named Game");
	story.data[35] ^= 1;
	EXPECT_STREQ(detection.gln_gameid_get_game_name(), "Named Game");
	detection.gln_gameid_game_name_reset();
	EXPECT_EQ(detection.gln_gameid_get_game_name(), nullptr);  // no row: the empty name is cached
	story.data[35] ^= 1;
	EXPECT_EQ(detection.gln_gameid_get_game_name(), nullptr);
	detection.gln_gameid_game_name_reset();
	EXPECT_STREQ(detection.gln_gameid_get_game_name(), "Named Game");
}

TEST(GlkLevel9Tables, KnownRowsAreFound) {
	const uint8_t *start = nullptr;
	uint32_t size = 0;
	// The lookups take their keys as arguments, so no data is needed; with no tables passed, the
	// built-in ones are searched.
	GameDetection detection(start, size);
	EXPECT_STREQ(GAME_TABLE[0].gameId, "adrianmole1");
	EXPECT_STREQ(GAME_TABLE[0].name, "Adrian Mole I");

	const Level9GameEntry *cpc = detection.gln_gameid_lookup_game(24491, 92, 41737, false);
	const Level9GameEntry *msx = detection.gln_gameid_lookup_game(24491, 47, 35490, false);
	ASSERT_NE(cpc, nullptr);
	ASSERT_NE(msx, nullptr);
	EXPECT_STREQ(cpc->extra, "Amstrad CPC");
	EXPECT_STREQ(msx->extra, "MSX");
	EXPECT_EQ(detection.gln_gameid_lookup_game(24491, 47, 0, true), msx);

	const Level9PatchEntry *patch = detection.gln_gameid_lookup_patch(29712, 112, 0x6cef);
	ASSERT_NE(patch, nullptr);
	EXPECT_EQ(patch->oldChecksum, 94);
	EXPECT_EQ(patch->oldCrc, 0x60be);

	EXPECT_EQ(V1_GAME_INFO[3].messageBase, -15261);
	EXPECT_EQ(V1_GAME_INFO[2].dictionaryByte2, 0xff);
}

// The bytes the digest code read.
class ReadBytes : public Common::FSObserver {
public:
	// Sums the length of each reported read, so a total of at least the file size tells that the
	// file was read whole.
	void digestRead(const Common::String &, int64_t, uint32_t length) override { total += length; }
	int64_t total = 0;
};

// The scanner chooses between the two starts, and runs only when the table
// holds the length read at one of them: a file of no such length is not read
// whole, and so not scanned.
TEST(GlkLevel9Detect, ScansOnlyFilesWithALengthOfTheTable) {
	// Code at the first byte; length 0x2100 there, 0x0121 after the first byte.
	const Bytes code = version3File(straightCode(120));
	// No code: identification starts after the first byte, at length 100.
	Bytes noCode(200, 0x11);
	putWord(noCode, 1, 100);
	noCode[101] = 0x42;
	struct Case {
		const char *what;
		Bytes file;
		uint32_t listedLength;
		uint8_t checksum;
		bool identified;
		bool scanned;
	};
	// The header bytes 00 21 01 read as 0x2100 at offset 0 and as 0x0121 at offset 1. In the third
	// case the listed length lets the scan run, but code found at the first byte fixes the start
	// there, and 0x2100 is not in the table. The rows carry CRC 0, so length and checksum have to
	// be enough for a match.
	const Case cases[] = {
		{"code at the first byte, its length listed", code, 0x2100, code[0x2100], true, true},
		{"no code, the length after the first byte listed", noCode, 100, 0x42, true, true},
		{"the length after the first byte listed, code at the first", code, 0x0121, code[0x0122], false, true},
		{"no length listed at either start", code, 100, 0, false, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		const Level9GameEntry table[] = {
			{c.listedLength, c.checksum, 0, "l9test", "Level 9 Test", ""},
			{0, 0, 0, nullptr, nullptr, nullptr},
		};
		const Level9PatchEntry noPatches[] = {{0, 0, 0, 0, 0}};
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		tree.file("game.l9", std::string(c.file.begin(), c.file.end()));
		Common::Array<DetectedGame> games;
		ReadBytes read;
		{
			Common::FSObserverGuard observing(read);
			Level9MetaEngine::detectGames(tree.listing(), games, table, noPatches);
		}
		EXPECT_EQ(games.size(), c.identified ? 1u : 0u);
		EXPECT_EQ(read.total >= int64_t(c.file.size()), c.scanned);
	}
}

} // namespace
