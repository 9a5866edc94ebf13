// Writes the seed corpora of the harnesses: `fuzz_seeds DIR` fills
// DIR/<harness>/ with a few well-formed inputs each, in the input layout
// the harness documents. Files come from the test fixtures' builders where
// the tests share them (Apple II images, CGE volumes, STK archives, Blorbs,
// Queen data files); the others are the smallest files of their format.

#include "common/archive_writer.h"
#include "engines/adl/apple2_disk_builder.h"
#include "engines/cge/volume_builder.h"
#include "engines/director/ne_version_executable.h"
#include "engines/glk/glk_story_files.h"
#include "engines/gob/stk_builder.h"
#include "engines/queen/queen_files.h"
#include "engines/cge2/fileio.h"
#include "engines/glk/advsys/game.h"
#include "engines/glk/blorb.h"
#include "scan/wire.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Set by main before the first seed is written; seed() builds each path from it.
std::string g_root;

// Creates the harness's directory on first use and replaces a seed of the same name, so the
// program can be run again over an old corpus. Binary mode matters: the seeds hold line ends and
// zero bytes that must reach the disk unchanged.
void seed(const std::string &harness, const std::string &name, const std::string &bytes) {
	std::filesystem::create_directories(g_root + "/" + harness);
	std::ofstream(g_root + "/" + harness + "/" + name, std::ios::binary) << bytes;
}

// High byte first, the order in which Cursor::u16 reads a harness's parameters: be16(0x1234) gives
// 12 34. The le16 and le32 forms serve fields of the file formats themselves.
std::string be16(uint16_t v) { return {char(v >> 8), char(v)}; }
std::string le16(uint16_t v) { return {char(v), char(v >> 8)}; }
std::string le32(uint32_t v) { return le16(uint16_t(v)) + le16(uint16_t(v >> 16)); }
// The counterpart of Cursor::text, which takes the length byte modulo its maximum plus one. A text
// longer than the harness allows would therefore be cut at the wrong place and shift everything
// behind it; 255 bytes is the limit of the length byte itself.
std::string counted(const std::string &text) { return std::string(1, char(text.size())) + text; }

// A block record of the harnesses' sparse images.
std::string record(uint16_t block, const std::string &bytes) { return be16(block) + bytes; }
// Turns a run of an image's blocks into records and stops at the last whole block. The block size
// must be the one the harness passes to sparseImage, since a record carries no length: four blocks
// of 256 bytes become 4 * 258 = 1032 bytes.
std::string recordsOf(const AdlTest::Bytes &image, size_t blockSize, size_t firstBlock, size_t blocks) {
	std::string out;
	for (size_t b = firstBlock; b < firstBlock + blocks && (b + 1) * blockSize <= image.size(); ++b)
		out += record(uint16_t(b), std::string(image.begin() + b * blockSize, image.begin() + (b + 1) * blockSize));
	return out;
}

void adlSeeds() {
	using namespace AdlTest;
	// Five zero parameter bytes, placed between the format byte and the image. Zero bytes are
	// built by count here because a "\0" literal would convert to an empty string.
	const std::string params(5, '\0');
	const Bytes dsk = patternImage(35, 16);
	seed("adl_disk", "dsk", std::string(1, '\0') + params + recordsOf(dsk, 256, 0, 4));
	seed("adl_disk", "d13", std::string(1, '\1') + params + recordsOf(patternImage(35, 13), 256, 0, 4));
	// 52 blocks of 256 bytes are 13312 bytes, which is two tracks at the 6656 bytes a .nib file
	// gives each track.
	seed("adl_disk", "nib", std::string(1, '\2') + params + recordsOf(nibFile(true, dsk), 256, 0, 52));
	seed("adl_disk", "nib13", std::string(1, '\2') + params + recordsOf(nibFile(false, patternImage(35, 13)), 256, 0, 52));
	seed("adl_disk", "woz1", std::string(1, '\3') + params + asString(wozFile(1, wozTracksOf(true, dsk, 2))));
	seed("adl_disk", "woz2", std::string(1, '\3') + params + asString(wozFile(2, wozTracksOf(true, dsk, 2))));
	// The block size follows the format: 128 bytes here and 512 for the next seed, so four records
	// carry 512 and 2048 bytes of image.
	seed("adl_disk", "xfd", std::string(1, '\4') + params + recordsOf(patternImage(40, 18, 128), 128, 0, 4));
	seed("adl_disk", "img", std::string(1, '\5') + params + recordsOf(patternImage(40, 8, 512), 512, 0, 4));

	// A DOS 3.3 volume: the table of contents at track 17, one catalogue
	// sector naming a text file and a binary, their sector lists and data.
	std::string vtoc(256, '\0'), catalogue(256, '\0'), textList(256, '\0'), binList(256, '\0');
	// Bytes 1 and 2 point to the first catalogue sector, track 17 sector 15. That sector's own
	// link stays zero, which ends the catalogue after it.
	vtoc[1] = 17, vtoc[2] = 15;
	// Catalogue entries are 35 bytes long and start at byte 11, so index 1 begins at 46. Each
	// holds the track and sector of its sector list, the type (0 text, 4 binary) and a name padded
	// with spaces to 30 characters. Name bytes have the high bit set: 'H', 0x48, is stored as
	// 0xC8.
	auto entry = [&](int index, uint8_t listTrack, uint8_t type, const std::string &name) {
		const size_t e = 11 + 35 * index;
		catalogue[e] = char(listTrack), catalogue[e + 1] = 0, catalogue[e + 2] = char(type);
		for (int i = 0; i < 30; ++i)
			catalogue[e + 3 + i] = char((i < int(name.size()) ? name[i] : ' ') | 0x80);
	};
	entry(0, 18, 0, "HELLO");
	entry(1, 19, 4, "GAME");
	// The track and sector pairs of a list begin at byte 12. The zero pairs after the first leave
	// each file with one data sector.
	textList[12] = 20, textList[13] = 0;
	binList[12] = 21, binList[13] = 0;
	// 11 characters and 245 zeros fill the sector; a zero byte ends a DOS text file.
	const std::string text = "HELLO WORLD" + std::string(245, '\0');
	// A binary starts with its load address, 0x800, and its length, 4; with the four data bytes
	// and 248 zeros this again makes 256.
	const std::string binary = le16(0x800) + le16(4) + "ABCD" + std::string(248, '\0');
	// A block number is track * 16 + sector, so the catalogue goes to block 17 * 16 + 15 = 287.
	// The sectors must each be exactly 256 bytes, or the records after them would be read out of
	// step.
	const std::string volume = record(17 * 16, vtoc) + record(17 * 16 + 15, catalogue) + record(18 * 16, textList) +
	                           record(19 * 16, binList) + record(20 * 16, text) + record(21 * 16, binary);
	// The '\0' is added as a character and so contributes one byte; as a string literal it would
	// add nothing.
	seed("adl_dos", "text", counted("HELLO") + '\0' + volume);
	seed("adl_dos", "binary", counted("GAME") + '\2' + volume);
}

void glkSeeds() {
	seed("blorb", "zcode", GlkTest::blorbWith(Glk::ID_ZCOD));
	seed("blorb", "glulx", GlkTest::blorbWith(Glk::ID_GLUL, "glulx story"));
	// The explicit length keeps the three zero bytes, at the first of which the literal would
	// otherwise end.
	seed("directory", "blorb", std::string("\0\0\0", 3) + GlkTest::blorbWith(Glk::ID_ZCOD));

	// Level 9: the length, then data whose last byte is the checksum.
	std::string story = le16(0x40) + GlkTest::storyBytes("", 0x3e);
	uint8_t sum = 0;
	for (char c : story)
		sum = uint8_t(sum + uint8_t(c));
	// The negated sum makes all bytes, this one included, add up to 0 modulo 256: a sum of 0x35
	// gives 0xCB.
	story.push_back(char(uint8_t(0 - sum)));
	seed("level9", "story", story);
	seed("level9", "zeros", std::string(512, '\0'));

	// AdvSys: the header (transformed), then a data area in block 1.
	std::vector<uint8_t> header(62, 0);
	auto put16 = [&](size_t at, uint16_t v) { header[at] = uint8_t(v), header[at + 1] = uint8_t(v >> 8); };
	put16(0, 64);
	std::copy_n("ADVSYS", 6, header.begin() + 2);
	put16(8, 101);
	std::copy_n("game", 4, header.begin() + 10);
	// Nine words fill header bytes 30 to 47. The first seven are offsets 8 bytes apart; the last
	// two, 1 and 2, match the 512-byte blocks in which the data area and the text are placed
	// below.
	const uint16_t tables[] = {0, 8, 16, 24, 32, 40, 48, 1, 2};
	for (size_t i = 0; i < 9; ++i)
		put16(30 + 2 * i, tables[i]);
	// The decrypter is run on plain bytes to get the stored form, which works only as long as its
	// transform is its own inverse. Fields must be set before this call, since a later write would
	// land in transformed bytes.
	Glk::AdvSys::Decrypter::decrypt(header.data(), header.size());
	std::vector<uint8_t> data(64, 0);
	// Puts a 1 in the first byte of each of the first five tables, at the offsets 0 to 32 given in
	// the header.
	data[0] = 1, data[8] = 1, data[16] = 1, data[24] = 1, data[32] = 1;
	Glk::AdvSys::Decrypter::decrypt(data.data(), data.size());
	std::string game(header.begin(), header.end());
	// Padding comes after the transform, so it is plain zeros. It puts the header in block 0, the
	// data area at byte 512 and the text at byte 1024, for 1536 bytes in all.
	game.resize(512, '\0');
	game += std::string(data.begin(), data.end());
	game.resize(1024, '\0');
	game += "Hello" + std::string(507, '\0');
	seed("advsys", "game", game);
}

void cgeSeeds() {
	const std::string say = "line one\r\nline two\r\n";
	// The catalogue records the member at offset 0 with its unscrambled size, 20 bytes. The volume
	// appended to the seed must be scrambled from the same text for the two to agree.
	const std::string cat = CgeTest::CatalogBuilder(CGE::kCgeCatalogFormat).leaf(0, {{"CGE.SAY", 0, uint32_t(say.size())}}).scrambled();
	// The catalogue's length goes ahead of the name because catalogue and volume follow each other
	// with no mark between them.
	seed("cge", "cge", std::string(1, '\0') + be16(uint16_t(cat.size())) + counted("CGE.SAY") + cat +
	                        CgeTest::CatalogBuilder::scramble(say));
	const std::string cat2 = CgeTest::CatalogBuilder(CGE2::kCge2CatalogFormat).leaf(0, {{"CGE.SAY", 0, uint32_t(say.size())}}).scrambled();
	seed("cge", "cge2", std::string(1, '\1') + be16(uint16_t(cat2.size())) + counted("CGE.SAY") + cat2 +
	                         CgeTest::CatalogBuilder::scramble(say));
}

void gobSeeds() {
	using namespace GobTest;
	seed("gob", "plain", counted("INTRO.TOT") + buildStk({{"INTRO.TOT", "plain bytes"}, {"OTHER.TXT", "more"}}));
	seed("gob", "packed", counted("INTRO.TOT") + buildStk({{"INTRO.TOT", packedData("packed text"), true}}));
	seed("gob", "stream", packedData("an LZSS stream"));
}

void queenSeeds() {
	using namespace QueenTest;
	const std::string data = rebuiltDataFile("CEM10", {{"QUEEN.JAS", jasFile(8, "CEM10")}, {"TEXT.TXT", "one\r\ntwo\r\n"}});
	// The release byte 0xFF lies beyond the release list, so queen.1 keeps its own size, and a
	// table length of 0 means that no queen.tbl is written: resources can come only from the table
	// inside the data file.
	seed("queen", "rebuilt", std::string(1, '\xff') + be16(0) + counted("TEXT.TXT") + data);
	// The length 8 splits the tail: "QTBL" and four zero bytes become queen.tbl, and "data"
	// becomes the start of queen.1, which the harness then resizes to the size of release 0.
	seed("queen", "release0", std::string(1, '\0') + be16(8) + counted("QUEEN.JAS") + "QTBL" + std::string(4, '\0') + "data");
}

void scummSeeds() {
	// A bundle of two members; the directory after them.
	const std::string members = "first member bytes" + std::string("second");
	std::string directory;
	// Appends one 40-byte directory entry: offset and length, both high byte first, then the name
	// padded with zeros. A name must not exceed 32 characters, or the padding count would wrap.
	auto entry = [&](uint32_t offset, uint32_t length, const std::string &name) {
		directory += std::string{char(offset >> 24), char(offset >> 16), char(offset >> 8), char(offset)};
		directory += std::string{char(length >> 24), char(length >> 16), char(length >> 8), char(length)};
		directory += name + std::string(32 - name.size(), '\0');
	};
	// The members follow an 8-byte header: the first takes 18 bytes from 8, the second 6 bytes
	// from 26. Offsets and lengths must be changed together with the texts above.
	entry(8, 18, "monkey.000");
	entry(26, 6, "monkey.001");
	const uint32_t dirAt = uint32_t(8 + members.size());
	// The header gives the directory's offset, 8 + 24 = 32, and its length, 2 * 40 = 80. Only the
	// last byte of the length is filled in, so the directory must stay below 256 bytes, which is
	// six entries.
	const std::string bundle = std::string{char(dirAt >> 24), char(dirAt >> 16), char(dirAt >> 8), char(dirAt)} +
	                           std::string{0, 0, 0, char(directory.size())} + members + directory;
	// With mask 0 and offset 3 the harness reads "ond" twice from the six-byte member, once from
	// the front and once from the end. Its later byte range starts at 3 and covers (112 - 3) / 2 =
	// 54 bytes.
	seed("scumm_bundle", "bundle", counted("monkey.001") + '\0' + be16(3) + bundle);
	// The harness sets the mask after it has opened the member, so the directory is stored plain
	// here too.
	seed("scumm_bundle", "masked", counted("monkey.000") + '\x69' + be16(0) + bundle);

	// Disk pairs with their signatures and rooms 1 to 3 asked for.
	const std::string rooms = "\1\2\3";
	// A C64 disk of 174848 bytes has 683 blocks, so record 683 is the first block of disk 2. Two
	// signature bytes and 254 filler bytes make up each record.
	const std::string c64 = record(0, le16(0x0A31) + std::string(254, '\x01')) + record(683, le16(0x0132) + std::string(254, '\0'));
	seed("scumm_disk", "c64_maniac", std::string(1, '\0') + rooms + c64);
	seed("scumm_disk", "c64_zak", std::string(1, '\1') + rooms + c64);
	// Disk 2 gets no record and stays all zeros.
	seed("scumm_disk", "c64_demo", std::string(1, '\3') + rooms + record(0, le16(0x0A31) + std::string(254, '\x01')));
	// An Apple disk of 143360 bytes has 560 blocks. Block 555 lies at byte 142080 of disk 1, and
	// 560 + 559 is the last block of disk 2.
	seed("scumm_disk", "apple2gs", std::string(1, '\2') + rooms + record(555, le16(0x0A31) + std::string(254, '\x01')) +
	                                   record(560 + 559, le16(0x0032) + std::string(254, '\0')));

	// A cartridge with pieces of every type spread over its first 4 KiB.
	std::string release;
	// Follows the order in which SyntheticRelease reads: four (offset, length) pairs for each
	// type. Types lie 256 bytes apart and their pieces 64, so the last piece starts at 16 + 3328 +
	// 192 = 3536 and, at 11 bytes, ends well inside the image.
	for (int type = 0; type < 14; ++type)
		for (int piece = 0; piece < 4; ++piece)
			release += be16(uint16_t(16 + 256 * type + 64 * piece)) + be16(uint16_t(8 + piece));
	// Each room gives its number and then 13 piece indexes, for every type but the first, which
	// serves as the index block. Room 1 takes the piece at index 1 of each type and room 2 the one
	// at index 2, so the rooms are built from different pieces.
	for (int room = 1; room <= 2; ++room) {
		release.push_back(char(room));
		for (int type = 1; type < 14; ++type)
			release.push_back(char(room));
	}
	release.push_back('\0');
	std::string image(4096, '\0');
	// The bytes run from 0xFF down to 0xF9 and repeat every seven. Since 64 leaves 1 when divided
	// by 7, neighbouring pieces start one value apart: offset 16 holds 0xFD and offset 80 holds
	// 0xFC.
	for (size_t i = 0; i < image.size(); ++i)
		image[i] = char(~(i % 7));
	seed("scumm_nes", "cartridge", release + image);
}

void textSeeds() {
	seed("wagparser", "ini", "[General]\r\nGameID=TEST\r\nInterpreter=2.917\r\nDescription=A game\r\nGameVersion=1.0\r\n");
	// A record is a code byte, two more bytes, a 16-bit length with the low byte first, and the
	// text. The length must equal the text's size: 4 for "TEST", 5 for "2.917".
	const std::string property = std::string{char(131), 0, 0} + le16(4) + "TEST";
	const std::string version = std::string{char(132), 0, 0} + le16(5) + "2.917";
	// The trailer closes the file and is padded with spaces to 16 characters.
	seed("wagparser", "records", property + version + "WINAGI v1.0     ");

	seed("ini", "settings", "[tarvex]\nlanguage=en\n; comment\n[monkey]\ngameid=monkey\npath=/games/monkey\n");
	// The harness creates touche.dat with its own name as content, 10 bytes, so detection meets a
	// file of the right name whose size is not the row's 51.
	seed("rows", "touche", R"({"engine": "touche", "rows": [{"gameId": "touche", "extra": "", "language": "en", )"
	                       R"("platform": "pc", "flags": ["cd"], "guiOptions": "noSpeech gameOption1", "files": [)"
	                       R"({"name": "touche.dat", "md5": "26f9dcf5066ba331e671f1eef6fe10ba", "size": 51}]}]})");
	seed("rows", "refused", R"({"engine": "ags", "rows": [{"gameId": "ags", "files": [{"name": "game.exe", "md5": "x"}]}]})");
	// The encoded form of "münchen", without the "xn--" prefix.
	seed("punycode", "bare", "mnchen-3ya");
	seed("punycode", "prefixed", "xn--Spiel -kva.slg");
	// The 32-bit value at byte 60 of an MZ file points to the newer header. 2 + 58 bytes put it in
	// place, and its value 64 is the byte right behind it, where "PE" or "NE" begins.
	seed("winexe", "mz", std::string("MZ") + std::string(58, '\0') + le32(64) + "PE" + std::string(2, '\0') + std::string(256, '\0'));
	seed("winexe", "ne", std::string("MZ") + std::string(58, '\0') + le32(64) + "NE" + std::string(256, '\0'));

	// Cue sheets over the harness's two images.
	seed("cue_sheet", "raw", "FILE \"image.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
	                         "  TRACK 02 AUDIO\n    INDEX 00 00:00:22\n    INDEX 01 00:00:24\n");
	// Differs from the first sheet in form as well: CRLF ends, unquoted names, one-digit numbers,
	// and a second FILE line after which the index times start from zero again.
	seed("cue_sheet", "cooked", "REM two files\r\nFILE IMAGE.BIN BINARY\r\nTRACK 1 AUDIO\r\nINDEX 1 00:00:00\r\n"
	                            "FILE track.iso BINARY\r\nTRACK 2 MODE1/2048\r\nINDEX 0 00:00:00\r\nINDEX 1 00:00:02\r\n");
}


// The game_files container: each file a flags byte, its literal name (and
// subdirectory, the part before the last '/'), then its bytes, plain or as
// pieces over zeros.
class GameFiles {
public:
	// The content's length takes 16 bits, so a plain file is limited to 65535 bytes; larger images
	// need sparse(). Both return the object so that calls can be chained up to bytes().
	GameFiles &file(const std::string &path, const std::string &bytes) {
		head(path, 0);
		_out += be16(uint16_t(bytes.size())) + bytes;
		++_count;
		return *this;
	}
	// Sizes and offsets take 24 bits because the disk images exceed 16: 174848 is written as 02 AB
	// 00. The number of pieces takes one byte.
	GameFiles &sparse(const std::string &path, uint32_t size, const std::vector<std::pair<uint32_t, std::string>> &pieces) {
		head(path, 4);
		_out += be24(size) + char(pieces.size());
		for (const auto &[offset, bytes] : pieces)
			_out += be24(offset) + be16(uint16_t(bytes.size())) + bytes;
		++_count;
		return *this;
	}
	// The count stands first in the container but is known only after the last file, so it is kept
	// apart from the body until here. One byte limits it to 255 files.
	std::string bytes() const { return std::string(1, char(_count)) + _out; }

private:
	static std::string be24(uint32_t v) { return char(v >> 16) + be16(uint16_t(v)); }
	// Flag 1 marks a name, 2 a subdirectory and 4 pieces over zeros. "Contents/MacOS/tentacle.000"
	// gives flags 3, then "tentacle.000", then "Contents/MacOS": the name comes before its
	// directory.
	void head(const std::string &path, uint8_t flags) {
		const size_t slash = path.rfind('/');
		if (slash == std::string::npos) {
			_out += char(flags | 1) + counted(path);
			return;
		}
		_out += char(flags | 3) + counted(path.substr(slash + 1)) + counted(path.substr(0, slash));
	}
	std::string _out;
	int _count = 0;
};

// SCUMM's directory tables on a C64 disk 1: object classes, the disk and
// the place of each room, then costumes, scripts and sounds.
std::string scummDiskTables(int objects, int rooms, int costumes, int scripts, int sounds) {
	std::string tables;
	for (int i = 0; i < objects; ++i)
		tables += char(i * 7 + 1);
	// Puts every room on disk 1, written as the digit '1'; the loop below gives them all the same
	// place, the bytes 0 and 1.
	tables += std::string(size_t(rooms), '1');
	for (int i = 0; i < rooms; ++i)
		tables += std::string{0, 1};
	// Three bytes for each costume, script and sound. For maniac the tables come to 256 + 3 * 55 +
	// 3 * 255 = 1186 bytes.
	for (int i = 0; i < 3 * (costumes + scripts + sounds); ++i)
		tables += char(i * 13 + 5);
	return tables;
}

void gameFilesSeeds() {
	const uint32_t c64Disk = 174848;
	seed("game_files", "c64-maniac", GameFiles()
		.sparse("maniac1.d64", c64Disk, {{0, le16(0x0A31) + scummDiskTables(256, 55, 25, 160, 70)}})
		.sparse("maniac2.d64", c64Disk, {{0, le16(0x0132)}}).bytes());
	seed("game_files", "c64-zak", GameFiles()
		.sparse("zak1.d64", c64Disk, {{0, le16(0x0A31) + scummDiskTables(775, 59, 38, 155, 127)}})
		.sparse("zak2.d64", c64Disk, {{0, le16(0x0132)}}).bytes());

	// The Apple IIgs pair keeps its tables near the end of each disk.
	const uint32_t appleDisk = 143360;
	// These offsets are blocks 555 and 559 of 256 bytes, the same places as in the apple2gs seed
	// of scumm_disk. The signature and 1186 table bytes from 142080 end at 143268, inside the
	// disk.
	seed("game_files", "apple2gs-maniac", GameFiles()
		.sparse("maniac1.dsk", appleDisk, {{0, le16(0x0A31)}, {142080, le16(0x0A31) + scummDiskTables(256, 55, 25, 160, 70)}})
		.sparse("maniac2.dsk", appleDisk, {{0, le16(0x0132)}, {143104, le16(0x0032)}}).bytes());

	const std::string v2Index("\xFF\xFE\0\0\0\0", 6);
	seed("game_files", "scumm-rooms", GameFiles()
		.file("00.LFL", v2Index + std::string(64, '\x11')).file("84.LFL", "room 84").file("98.LFL", "room 98")
		.file("01.LFL", "room 1").bytes());
	seed("game_files", "scumm-v4", GameFiles()
		.file("000.LFL", std::string(64, '\x22')).file("903.LFL", "room 903").file("DISK02.LEC", "disk two").bytes());
	seed("game_files", "scumm-mac", GameFiles()
		.file("Contents/MacOS/tentacle.000", "index").file("Contents/MacOS/tentacle.001", "rooms")
		.file("monkey.000", std::string(32, '\x69')).file("monkey.001", "rooms").bytes());

	using namespace QueenTest;
	// The table's entry covers 16 bytes from offset 0, exactly the text put at the front of
	// queen.1; the rest of its 563335 bytes are zeros.
	seed("game_files", "queen-amiga-demo", GameFiles()
		.sparse("queen.1", 563335, {{0, "data of the demo"}})
		.file("queen.tbl", std::string(kMagic) + be32(1) + be16(1) + tableEntry("TEXT.TXT", 1, 0, 16)).bytes());
	seed("game_files", "queen-rebuilt", GameFiles()
		.file("queen.1c", rebuiltDataFile("CEM10", {{"QUEEN.JAS", jasFile(8, "CEM10")}, {"TEXT.TXT", "one\r\ntwo\r\n"}}))
		.file("queen.1", "unknown size").bytes());

	// Strings with zero bytes need their explicit lengths. The literal before "code" is split
	// because 'c' is a hexadecimal digit and would otherwise become part of the escape "\x00".
	seed("game_files", "agi-v2", GameFiles()
		.file("LOGDIR", std::string("\x00\x00\x10\xFF\xFF\xFF", 6)).file("OBJECT", "objects").file("PICDIR", "pictures")
		.file("SNDDIR", "sounds").file("VIEWDIR", "views").file("VOL.0", std::string("\x12\x34\x00\x04\x00" "code", 9))
		.file("WORDS.TOK", std::string(52, '\0') + "word").file("PAL.105", "palette").bytes());
	seed("game_files", "agi-v3-project", GameFiles()
		.file("KQ4VOL.0", "volume").file("KQ4DIR", "directory").file("OBJECT", "objects").file("WORDS.TOK", "words")
		.file("game.wag", "[General]\r\nGameID=TEST\r\nInterpreter=3.002.149\r\nDescription=A game\r\n").bytes());

	using namespace GobTest;
	std::vector<StkMember> animations;
	for (const char *name : {"abei.anm", "arai.anm", "drag.anm", "fauc.anm", "gren.anm", "rena.anm", "sang.anm", "serp.anm",
	                         "tort.anm", "vaut.anm"})
		animations.push_back({name, "anim"});
	seed("game_files", "gob-series", GameFiles()
		.file("stk1.stk", buildStk(animations)).file("stk2.stk", buildStk({{"OTHER.DAT", "x"}}))
		.file("stk3.stk", buildStk({{"VILLE.DEC", std::string("\x00\x00\x01\x00\x07\x00" "rest", 10)}}))
		.file("mod.babayaga", "music").bytes());
	seed("game_files", "gob-scripts", GameFiles()
		.file("intro.stk", buildStk({{"INTRO.TOT", packedData("a packed script")}, {"INTRO.TXT", "text"}}))
		.file("disk1.stk", buildStk({{"GOB1.TOT", "script"}})).file("scaa.imd", "video").bytes());

	const std::string say = "line one\r\nline two\r\n";
	// The text starts at 6, right behind the six bytes of "bitmap". The volume is scrambled as one
	// string after joining, and each format gets a catalogue of its own over the same content.
	for (const auto &[label, format] : {std::pair{"cge-volume", &CGE::kCgeCatalogFormat}, std::pair{"cge2-volume", &CGE2::kCge2CatalogFormat}})
		seed("game_files", label, GameFiles()
			.file("vol.cat", CgeTest::CatalogBuilder(*format).leaf(0, {{"A.BMP", 0, 6}, {"CGE.SAY", 6, uint32_t(say.size())}}).scrambled())
			.file("vol.dat", CgeTest::CatalogBuilder::scramble("bitmap" + say)).bytes());
}

// Behind the choice byte of the harness: the name (0 "ac2game.dat",
// 2 "Game.EXE", 3 the built-in table's "tale.exe", 5 "game.bin"), 8 an
// executable without the signature first, 16 a row of the file's own
// digest, 32 that row a byte longer, 64 the scan target.
void agsSeeds() {
	const std::string dataFile = "CLIB\x1a and the rest";
	// The 12 bytes from "CLIB" to "SIGE" end a file of 6014 bytes, behind 6000 bytes of filler.
	const std::string executable = "MZ" + std::string(6000, 'g') + "CLIB\x01\x02\x03\x04SIGE";
	seed("ags", "archive", '\0' + dataFile);
	// The low three bits of the choice byte pick the name and the higher ones are flags, so 2 | 8
	// is "Game.EXE" with the other executable placed first.
	seed("ags", "executable", std::string(1, 2 | 8) + executable);
	seed("ags", "listed", std::string(1, 2 | 16) + executable);
	seed("ags", "listed-other-size", std::string(1, 2 | 16 | 32) + executable);
	seed("ags", "table-name", std::string(1, 3) + executable);
	seed("ags", "foreign-table-name", std::string(1, 3) + "MZ an unrelated program");
	seed("ags", "listed-other-name", std::string(1, 5 | 16) + dataFile);
	seed("ags", "scan-target", std::string(1, 2 | 64) + executable);
}

// Behind the choice byte of the harness: the name (0 "game.exe", 2 a name
// of 60 characters, 3 the test movie "d2-mac", 6 a name passed over), 8 an
// executable that is not a projector first.
void directorSeeds() {
	// Projectors: an image, the bundle at its end, the trailer giving its offset.
	const auto projector = [](const std::string &image, const std::string &bundle) { return image + bundle + le32(uint32_t(image.size())); };
	// 64 bytes, so the trailer of a projector built on this image is 40 00 00 00, the offset at
	// which its bundle starts.
	const std::string image = "MZ" + std::string(62, '\0');
	seed("director", "projector", '\0' + projector(image, "39JP" + std::string(28, '\0')));
	// "PJ93" is the "39JP" of the seed above in the opposite byte order.
	seed("director", "projector-long-name", std::string(1, 2 | 8) + projector(image, "PJ93"));
	seed("director", "projector-version-resource", '\0' + projector(DirectorFixtures::executableWithVersion(5, 0, 1, 7), "59JP"));
	// This bundle has no four-letter tag. Its first literal is split because 'a' would be read as
	// part of the hexadecimal escape.
	seed("director", "projector-version-3", '\0' + projector(image, std::string("\x01\x00\x07\x00" "abc", 7) + le32(1) + counted("one") + counted("two")));
	seed("director", "movie", std::string(1, 3) + "target\nDisplay name\nWindows\n4.0\nrest");
	seed("director", "not-a-movie", std::string(1, 6) + "target\nDisplay name\n");
}

} // namespace

// One small archive of each kind, behind the kind byte that names its file.
void archiveSeeds() {
	using ArchiveWriter::Member;
	const std::vector<Member> members = {
		{"GAME/", ""}, {"GAME/README.TXT", "A game.\n"}, {"GAME/DATA.BIN", std::string(3000, 'd')}, {"GAME/SUB/LEVEL.DAT", "level"}};
	std::vector<Member> deflated = members;
	for (Member &member : deflated)
		member.deflate = true;
	std::vector<ArchiveWriter::TarMember> tarMembers;
	// The tar type follows from the name: a trailing slash gives '5', a directory, and anything
	// else '0', a file. Names must not be empty, as back() needs a last character.
	for (const Member &member : members)
		tarMembers.push_back({member.name, member.data, member.name.back() == '/' ? '5' : '0'});
	// Type '1' is a hard link: it has no data of its own and names an earlier member, so it is
	// added after README.TXT.
	tarMembers.push_back({"GAME/HARD", "", '1', "GAME/README.TXT"});
	seed("archive", "zip-stored", std::string(1, '\0') + ArchiveWriter::zip(members));
	seed("archive", "zip-deflated", std::string(1, '\0') + ArchiveWriter::zip(deflated));
	seed("archive", "7z", std::string(1, '\1') + ArchiveWriter::writeWithLibarchive(ARCHIVE_FORMAT_7ZIP, ARCHIVE_FILTER_NONE, members));
	seed("archive", "tar", std::string(1, '\2') + ArchiveWriter::tar(tarMembers));
	seed("archive", "tar-gz", std::string(1, '\3') + ArchiveWriter::writeWithLibarchive(ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_GZIP, members));
	seed("archive", "tar-xz", std::string(1, '\4') + ArchiveWriter::writeWithLibarchive(ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_XZ, members));
	seed("archive", "lha", std::string(1, '\5') + ArchiveWriter::lha(members));
	// The option turns off the zero padding that libarchive otherwise puts at the end of an ISO
	// image, which keeps the seed small.
	seed("archive", "iso", std::string(1, '\6') + ArchiveWriter::writeWithLibarchive(ARCHIVE_FORMAT_ISO9660, ARCHIVE_FILTER_NONE, members, "iso9660:!pad"));
}

// The settings document: a 16-bit text length, the text, then edits (an op
// byte, then the section and key, by index into the document's names or as
// counted texts, and a counted value).
std::string documentInput(const std::string &text, const std::string &edits) {
	// The length separates the text from the edits, so the text must stay below 65536 bytes.
	return be16(uint16_t(text.size())) + text + edits;
}

void iniDocumentSeeds() {
	// Combines a byte order mark, comments, a key without a value, and two sections whose names
	// differ only in case.
	const std::string handWritten = "\xEF\xBB\xBF# by hand\r\n[tarvex]\r\nlanguage = de\r\n\r\n; older\r\n[queen]\r\n"
	                                "engineid=queen\r\npath = /games/queen\r\nbare\r\n[Tarvex]\r\nlanguage=fr\r\n";
	// In the op bytes used here the low two bits choose the edit, 4 gives the section by index and
	// 8 the key: 0x0c sets a key with both by index, 0x0e removes one.
	const std::string edits =
		std::string("\x0c") + '\1' + '\1' + counted("/new path") + // setKey: a held section and key
		'\0' + counted("monkey") + counted("path") + counted(" edge spaces ") +
		'\1' + counted("monkey") + counted("description") + counted("two\nlines\r\nhere") +
		'\x0e' + '\0' + '\0' +                                      // removeKey of a held key
		'\3' + counted("a=b") + '\3' + counted("[bad]") +            // addSection, then one refused
		'\0' + counted("queen") + counted("[key") + counted("x") +  // a key name refused
		'\0' + counted("caf\xe9") + counted("k\xff") + counted("=[;#\xc3");
	seed("ini_document", "edits", documentInput(handWritten, edits));
	seed("ini_document", "empty", documentInput("", std::string("\3") + counted("tarvex") + '\0' + counted("tarvex") + counted("k") + counted("v")));
	// Lines end in a lone CR, the last has no end at all, and section "a" occurs twice.
	seed("ini_document", "cr-no-last-end", documentInput("[a]\rk=1\r[b]\r[a]\rm=2", std::string("\x0c") + '\0' + '\0' + counted("3") + '\4' + '\0' + counted("new") + counted("v")));
	seed("ini_document", "refused", documentInput("key=outside\n[a]\n", ""));
}

// A frame stream after the byte that cuts it into pieces.
void wireSeeds() {
	// The byte 0xE9 before a space is not valid UTF-8, so the description shows whether texts pass
	// through the encoding unchanged.
	DetectedGame game("touche", "touche", "Caf\xe9 title", Common::kLangGerman, Common::kPlatformAmiga, "CD");
	game.preferredTarget = "touche-cd";
	game.matchKind = MatchKind::kExact;
	FileProperties file;
	file.size = 51;
	file.md5 = "26f9dcf5066ba331e671f1eef6fe10ba";
	file.md5Bytes = 51;
	game.matchedFiles["touche.dat"] = file;
	game.addExtraEntry("filename", "touche.dat");
	Scan::DirectoryReport report;
	report.games.push_back(game);
	report.warnings = {"cannot read 'x': Permission denied"};
	report.errors.push_back({"broken", "Invalid sector 7"});
	Scan::DirectoryOutcome outcome;
	outcome.reported = true;
	outcome.rendered.games = 1;
	outcome.rendered.record = "record\n";
	// The harness tries every decoder on each frame's body whatever the frame's kind, so the
	// report can travel in a frame marked as an outcome.
	const std::string stream = Scan::frameBytes(Scan::FrameKind::kExamine, "/games/touche") +
	                           Scan::frameBytes(Scan::FrameKind::kSubdirectories, Scan::encodeNames({"a", "b\n\xff"})) +
	                           Scan::frameBytes(Scan::FrameKind::kOutcome, Scan::encodeOutcome(outcome)) +
	                           Scan::frameBytes(Scan::FrameKind::kOutcome, Scan::encodeReport(report));
	// The harness also builds a report from the whole input, so this byte does double duty: 0x2a
	// is 42, and 42 % 24 asks for 18 games.
	seed("wire", "stream", std::string(1, '\x2a') + stream);
	seed("wire", "report", std::string(1, '\0') + Scan::encodeReport(report));
	Scan::DirectoryReport bare;
	bare.games.resize(12);
	seed("wire", "regression-bare-games", std::string(1, '\0') + Scan::encodeReport(bare));
}

// Ten files (more than the cache keeps open) of every size class, asked in
// orders that read on, go back to shorter prefixes and reopen closed files.
void fileDigestsSeeds() {
	std::string files;
	for (int i = 0; i < 10; ++i)
		files += std::string(1, char(i % 4)) + be16(uint16_t(i * 4099)) + char(i);
	std::string asks;
	// An ask is 7 bytes: file, leading flag, length class, and a 32-bit value written as two
	// 16-bit halves, the high one first. 70000 becomes 00 01 11 70.
	auto ask = [&](int file, bool leading, int lengthClass, uint32_t value) {
		asks += std::string{char(file), char(leading), char(lengthClass)} + be16(uint16_t(value >> 16)) + be16(uint16_t(value));
	};
	for (int i = 0; i < 10; ++i)
		ask(i, false, 1, 100);
	// The second pass starts again at file 0, after the first has gone through more files than can
	// stay open.
	for (int i = 0; i < 10; ++i)
		ask(i, false, 0, 0);
	ask(2, false, 2, 1);
	ask(2, true, 2, 3);
	ask(3, false, 1, 5);
	ask(5, true, 5, 70000);
	ask(10, false, 0, 0); // the missing file
	ask(11, true, 1, 9);  // the directory
	// The count byte must match the ten files built above. Indexes 10 and 11 in the asks lie just
	// past them. The two seeds share files and asks and differ only in their leading parameters.
	seed("file_digests", "scope", std::string(1, '\3') + be16(0) + char(10) + files + asks);
	seed("file_digests", "small-bound", std::string(1, '\0') + be16(1100) + char(10) + files + asks);
}

// Directory and story names of each kind: spaces at either end, line
// breaks, long names, bytes that are not UTF-8.
void addPlacementSeeds() {
	auto name = [](char kind, const std::string &text) { return std::string(1, kind) + counted(text); };
	seed("add_placement", "plain", std::string("\0\0\0", 3) + name(0, "games") + name(0, "story"));
	seed("add_placement", "hostile", std::string("\1\3\x82", 3) + name(1, "edge") + name(2, "line break") + name(0, "caf\xe9\xff") +
	                                     name(3, "long") + name(0, "one") + name(1, "two") + name(2, "three") + name(0, "first"));
}

int main(int argc, char **argv) {
	if (argc != 2) {
		std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
		return 2;
	}
	// Must come before the calls below, which write through seed(). They do not depend on each
	// other's order, but a new seed function has to be called here for its corpus to exist.
	g_root = argv[1];
	adlSeeds();
	glkSeeds();
	cgeSeeds();
	gobSeeds();
	queenSeeds();
	scummSeeds();
	textSeeds();
	archiveSeeds();
	iniDocumentSeeds();
	wireSeeds();
	fileDigestsSeeds();
	addPlacementSeeds();
	gameFilesSeeds();
	agsSeeds();
	directorSeeds();
	return 0;
}
