/*
 * Builds Blorb files byte by byte in memory and checks what Glk::Blorb makes of them. The helpers
 * at the top turn a list of resources into a container with a correct index, and the tests then
 * overwrite single bytes or cut the result to get broken variants. The first groups run the static
 * functions on memory streams or plain names. The GlkBlorbArchive tests write the bytes to a
 * temporary tree, because the archive is opened by path or node. Many expected numbers are byte
 * offsets that follow from the layout the helpers produce, so a change to that layout moves them
 * too.
 */
#include "engines/glk/blorb.h"

#include "common/memstream.h"
#include "common/textconsole.h"
#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Glk::Blorb;
using Glk::ChunkEntry;

// One index entry together with the chunk it points to. The chunk type is kept apart from the
// usage because the two vary independently: a Pict entry may point to a PNG, JPEG or Rect chunk.
struct Resource {
	uint32_t usage;
	uint32_t number;
	uint32_t chunkType;
	std::string data;
};

// Appends the four bytes of v with the highest first, the order used for tags and numbers alike,
// so 0x0102 becomes 00 00 01 02.
void putBE(std::string &out, uint32_t v) {
	for (int shift = 24; shift >= 0; shift -= 8)
		out += static_cast<char>((v >> shift) & 0xFF);
}

// Returns tag, length and data as one chunk. The length counts only the data, while an odd-sized
// chunk gets one more zero byte so that the next one starts at an even offset: "jpeg!" has length
// 5 but takes 8 + 5 + 1 = 14 bytes.
std::string chunk(uint32_t type, const std::string &data) {
	std::string out;
	putBE(out, type);
	putBE(out, static_cast<uint32_t>(data.size()));
	out += data;
	if (data.size() & 1)
		out += '\0';
	return out;
}

// A FORM/IFRS file: the index, the resources' chunks in order, then `trailer`.
std::string blorb(const std::vector<Resource> &resources, const std::string &trailer = std::string()) {
	// Offset of the first resource chunk from the start of the file: 12 bytes of FORM header, 8 of
	// index chunk header, 4 of entry count and 12 per entry. One resource gives 36, two give 48.
	// The index data is 4 + 12n bytes, which is even, so padding never shifts this value.
	const uint32_t indexEnd = 12 + 8 + 4 + 12 * static_cast<uint32_t>(resources.size());
	std::string index, body;
	putBE(index, static_cast<uint32_t>(resources.size()));
	for (const Resource &r : resources) {
		putBE(index, r.usage);
		putBE(index, r.number);
		// Has to run before the chunk is appended, since the size of body at this point is where
		// this resource's chunk begins. It includes the padding of the earlier chunks.
		putBE(index, indexEnd + static_cast<uint32_t>(body.size()));
		body += chunk(r.chunkType, r.data);
	}
	std::string contents = chunk(Glk::ID_RIdx, index) + body + trailer;
	std::string out = "FORM";
	// The FORM length covers everything after the length field, so the four bytes of "IFRS" are
	// added to the contents.
	putBE(out, static_cast<uint32_t>(contents.size() + 4));
	return out + "IFRS" + contents;
}

// Overwrites the entry count at offset 20, right after the 12-byte file header and the 8-byte
// index chunk header. The index length stays as it was, so any count other than the true one makes
// the two disagree.
std::string withCount(std::string file, uint32_t count) {
	std::string value;
	putBE(value, count);
	return file.replace(20, 4, value);
}

// A stream bundled with the bytes it is made from. Members are initialised in declaration order
// and the stream's initialiser takes data.data(), so data must stay declared before stream.
struct MemStream {
	explicit MemStream(const std::string &bytes) : data(bytes), stream(reinterpret_cast<const uint8_t *>(data.data()), static_cast<uint32_t>(data.size())) {}
	std::string data;
	Common::MemoryReadStream stream;
};

// Asks for as many bytes as the stream's full size and then shrinks the string to the number
// actually read. A short read therefore shows up as a shorter string in the comparison, not as
// trailing zero bytes.
std::string readAll(Common::SeekableReadStream &s) {
	std::string out(static_cast<size_t>(s.size()), '\0');
	out.resize(s.read(out.data(), static_cast<uint32_t>(out.size())));
	return out;
}

// The extension has to match as a whole and include its dot: "game.blorbx" runs on too long, and
// "blorb" is a bare name.
TEST(GlkBlorbExtension, RecognisesTheBlorbNamesInAnyCase) {
	struct Case {
		const char *name;
		bool blorb;
	} cases[] = {
		{"game.ZBLORB", true}, {"story.blorb", true}, {"x.gblorb", true}, {"x.Blb", true},
		{"x.zlb", true}, {"x.A3R", true}, {"game.blorbx", false}, {"blorb", false}, {"x.z5", false},
	};
	for (const Case &c : cases)
		EXPECT_EQ(Blorb::hasBlorbExt(c.name), c.blorb) << c.name;
}

// Each executable type is seen by a test for its own type only.
TEST(GlkBlorbContentTest, ExecutableTypeSelectsTheBlorb) {
	const uint32_t types[] = {Glk::ID_ADRI, Glk::ID_GLUL, Glk::ID_HUGO, Glk::ID_SAAI, Glk::ID_TAD2, Glk::ID_TAD3, Glk::ID_ZCOD};
	for (uint32_t held : types) {
		// The picture entry comes first, so the executable has to be searched for beyond the first
		// index entry.
		std::string file = blorb({{Glk::ID_Pict, 1, Glk::ID_PNG, "png"}, {Glk::ID_Exec, 0, held, "code"}});
		for (uint32_t asked : types) {
			// A fresh stream per question keeps one check from starting at the position where
			// another stopped.
			MemStream m(file);
			EXPECT_EQ(Blorb::isBlorb(m.stream, asked), held == asked) << Common::tag2string(held).c_str() << " asked " << Common::tag2string(asked).c_str();
		}
		MemStream m(file);
		EXPECT_TRUE(Blorb::isBlorb(m.stream));
	}
}

TEST(GlkBlorbContentTest, RejectsMalformedContainers) {
	// With a single resource the index length is 4 + 12 = 16, the only entry occupies bytes 24 to
	// 35 and the executable's chunk starts at 36. The offsets used in the cases below rest on
	// this.
	const std::string glulx = blorb({{Glk::ID_Exec, 0, Glk::ID_GLUL, "code"}});
	std::string pastEnd = glulx;
	pastEnd[32] = '\x7F';  // the executable's chunk start, far beyond the file
	struct Case {
		const char *what;
		std::string bytes;
		uint32_t type;
		bool blorb;
	} cases[] = {
		{"empty index, any type", blorb({}), 0, true},
		{"empty index, a type", blorb({}), Glk::ID_GLUL, false},
		{"11 bytes", glulx.substr(0, 11), 0, false},
		{"header only", glulx.substr(0, 12), 0, true},
		{"header only, a type", glulx.substr(0, 12), Glk::ID_GLUL, false},
		{"not FORM", "FORX" + glulx.substr(4), 0, false},
		{"not IFRS", glulx.substr(0, 8) + "AIFF" + glulx.substr(12), 0, false},
		{"count above length", withCount(glulx, 2), Glk::ID_GLUL, false},
		{"count below length", withCount(glulx, 0), Glk::ID_GLUL, false},
		{"chunk start past the end", pastEnd, Glk::ID_GLUL, false},
		{"index cut short", glulx.substr(0, 30), Glk::ID_GLUL, false},
	};
	// Type 0 asks only for the 12-byte FORM/IFRS header, which is why a file cut right after it
	// still passes, while asking for a type needs a readable index. An index length of 16 agrees
	// only with a count of 1, so both 2 and 0 are refused. The cut at 30 bytes ends inside the
	// entry's number field.
	for (const Case &c : cases) {
		MemStream m(c.bytes);
		EXPECT_EQ(Blorb::isBlorb(m.stream, c.type), c.blorb) << c.what;
	}
}

// A length and count that agree but promise more entries than the file holds.
TEST(GlkBlorbContentTest, HugeIndexIsRejectedWithoutReadingIt) {
	// The explicit length of 16 is needed because the literal contains zero bytes, at which a
	// plain conversion would stop.
	std::string file("FORM\0\0\0\0IFRSRIdx", 16);
	// 12 * 0x10000000 is 0xC0000000, so the sum still fits in 32 bits and matches the count
	// written next. Comparing length with count cannot reject this 24-byte file; only comparing
	// with the stream's size can.
	putBE(file, 4 + 12 * 0x10000000u);
	putBE(file, 0x10000000u);
	MemStream m(file);
	EXPECT_FALSE(Blorb::isBlorb(m.stream, Glk::ID_ZCOD));
}

TEST(GlkBlorbIndex, ReadsEntriesAndLeavesTheStreamAfterTheIndex) {
	MemStream m(blorb({{Glk::ID_Pict, 7, Glk::ID_JPEG, "jpeg!"}, {Glk::ID_Exec, 0, Glk::ID_ZCOD, "zc"}}));
	// Skips the FORM header, because readRIdx expects the stream to stand at the start of the
	// index chunk.
	ASSERT_TRUE(m.stream.seek(12));
	Common::Array<ChunkEntry> chunks;
	ASSERT_TRUE(Blorb::readRIdx(m.stream, chunks));
	// An index entry holds neither type nor size of its resource, so these come from the chunk
	// headers further on. The stream must nevertheless end up at 48, just behind the two entries.
	EXPECT_EQ(m.stream.pos(), 12 + 8 + 4 + 24);
	ASSERT_EQ(chunks.size(), 2u);
	EXPECT_EQ(chunks[0].usage, Glk::ID_Pict);
	EXPECT_EQ(chunks[0].number, 7u);
	EXPECT_EQ(chunks[0].chunkType, Glk::ID_JPEG);
	// The stored offset points at the data and not at the chunk: the first chunk starts at 48 and
	// its header takes 8 bytes.
	EXPECT_EQ(chunks[0].offset, 48u + 8);
	EXPECT_EQ(chunks[0].dataSize, 5u);
	EXPECT_EQ(chunks[1].chunkType, Glk::ID_ZCOD);
	EXPECT_EQ(chunks[1].offset, 48u + 14 + 8);  // after the padded odd chunk
	EXPECT_TRUE(chunks[1].memberName.empty());
}

TEST(GlkBlorbIndex, FailedReadAppendsNothing) {
	// Three entries would need an index length of 40, but the one real entry gives 16. The array
	// must stay empty even though that first entry could be read.
	MemStream m(withCount(blorb({{Glk::ID_Data, 1, Glk::ID_Data, "d"}}), 3));
	ASSERT_TRUE(m.stream.seek(12));
	Common::Array<ChunkEntry> chunks;
	EXPECT_FALSE(Blorb::readRIdx(m.stream, chunks));
	EXPECT_EQ(chunks.size(), 0u);
}

TEST(GlkBlorbFilenames, CandidatesPerInterpreter) {
	struct Case {
		const char *story;
		Glk::InterpreterType interp;
		const char *gameId;
		std::vector<std::string> names;
	} cases[] = {
		{"zork0.z6", Glk::kInterpZCode, "zork0", {"zork0.blorb", "zork0.blb", "zork0.zblorb", "zorkzero.blb"}},
		{"story", Glk::kInterpGlulx, "", {"story.blorb", "story.blb", "story.gblorb"}},
		{"a.b.a3c", Glk::kInterpAlan3, "", {"a.b.blorb", "a.b.blb", "a.b.a3r"}},
		{"x.z5", Glk::kInterpZCode, "unlisted", {"x.blorb", "x.blb", "x.zblorb"}},
		{"x.hex", Glk::kInterpHugo, "zork0", {"x.blorb", "x.blb"}},
	};
	// The story's last extension is replaced, so "a.b.a3c" keeps "a.b". Two general names come
	// first, then the interpreter's own extension where it has one. A title-specific name follows
	// only for Z-code with a listed identifier: "zork0" adds nothing under Hugo.
	for (const Case &c : cases) {
		Common::Array<Common::String> names;
		// An entry from before the call must be gone afterwards, which shows that the list is
		// replaced and not extended.
		names.push_back("stale");
		Blorb::getBlorbFilenames(c.story, names, c.interp, c.gameId);
		std::vector<std::string> got;
		for (const Common::String &n : names)
			got.push_back(n.c_str());
		EXPECT_EQ(got, c.names) << c.story;
	}
}

TEST(GlkBlorbFilenames, InfocomTitlesAddTheirOwnName) {
	Common::Array<Common::String> names;
	// Unlike getBlorbFilenames, this function appends, so the results of the calls add up. "zork1"
	// has no title-specific name and adds nothing, leaving two entries after three calls.
	Blorb::getInfocomBlorbFilenames(names, "questforexcalibur");
	Blorb::getInfocomBlorbFilenames(names, "lurkinghorror");
	Blorb::getInfocomBlorbFilenames(names, "zork1");
	ASSERT_EQ(names.size(), 2u);
	EXPECT_EQ(names[0], "arthur.blb");
	EXPECT_EQ(names[1], "lurking.blb");
}

class GlkBlorbArchive : public ::testing::Test {
protected:
	// Stores the bytes under the fixture's temporary tree and returns the full path. Calls that
	// use the default name share one path, so an archive has to be done with its file before the
	// next write.
	Common::String write(const std::string &bytes, const std::string &name = "story.blb") {
		tree.file(name, bytes);
		return Common::String(tree.path(name).c_str());
	}

	// Lists the member names in archive order and also checks that the returned count agrees with
	// the length of the filled list.
	static std::vector<std::string> members(const Blorb &archive) {
		Common::Array<Common::Path> list;
		int count = archive.listMembers(list);
		EXPECT_EQ(count, static_cast<int>(list.size()));
		std::vector<std::string> names;
		for (const Common::Path &p : list)
			names.push_back(p.toString().c_str());
		return names;
	}

	TempTree tree;
};

TEST_F(GlkBlorbArchive, NamesResourcesByUsageAndType) {
	// Chunks behind the indexed resources, found by walking the file and not through the index.
	// The three-byte first chunk only leads on to the next if its padding is skipped, and the
	// empty palette must be passed over in favour of the four-byte one.
	std::string palette = chunk(Glk::makeTag('A', 'N', 'N', 'O'), "odd") + chunk(Glk::ID_APal, "") + chunk(Glk::ID_APal, "pal!");
	Blorb archive(write(blorb({
		                        {Glk::ID_Pict, 1, Glk::ID_PNG, "p1"},
		                        {Glk::ID_Pict, 2, Glk::ID_PNG, "p2"},
		                        {Glk::ID_Pict, 4, Glk::ID_JPEG, "j"},
		                        {Glk::ID_Pict, 5, Glk::ID_Rect, "r"},
		                        {Glk::ID_Pict, 6, Glk::makeTag('G', 'I', 'F', ' '), "g"},
		                        {Glk::ID_Snd, 3, Glk::ID_OGG, "o"},
		                        {Glk::ID_Snd, 7, Glk::ID_FORM, "AIFFx"},
		                        {Glk::ID_Snd, 8, Glk::ID_MIDI, "m"},
		                        {Glk::ID_Snd, 9, Glk::ID_MOD, "m"},
		                        {Glk::ID_Snd, 10, Glk::ID_MP3, "m"},
		                        {Glk::ID_Snd, 11, Glk::ID_WAVE, "w"},
		                        {Glk::ID_Snd, 12, Glk::makeTag('S', 'O', 'N', 'G'), "s"},
		                        {Glk::ID_Data, 13, Glk::makeTag('T', 'E', 'X', 'T'), "t"},
		                        {Glk::makeTag('X', 't', 'r', 'a'), 14, Glk::ID_Data, "x"},
		                        {Glk::ID_Exec, 0, Glk::ID_ZCOD, "zcode"},
		                    },
		                    palette)),
		Glk::kInterpZCode);
	// Names are built from usage, number and an extension for the chunk type. An unknown picture
	// or sound type just loses the extension ("pic6", "sound12"), and an unknown usage gets an
	// empty name but keeps its place in the list. The palette comes last, after the 15 indexed
	// entries.
	EXPECT_EQ(members(archive), (std::vector<std::string>{"pic1.png", "pic2.png", "pic4.jpg", "pic5.rect", "pic6", "sound3.ogg",
	                                                       "sound7.aiff", "sound8.midi", "sound9.mod", "sound10.mp3", "sound11.wav",
	                                                       "sound12", "data13", "", "game", "apal"}));
	const ChunkEntry &apal = archive.getChunks().back();
	EXPECT_EQ(apal.usage, Glk::ID_APal);
	EXPECT_EQ(apal.dataSize, 4u);
	std::unique_ptr<Common::SeekableReadStream> s(archive.createReadStreamForMember(Common::Path("APAL")));
	ASSERT_TRUE(s);
	EXPECT_EQ(readAll(*s), "pal!");
}

// Only the archive's own interpreter calls its executable "game".
TEST_F(GlkBlorbArchive, ExecutableNameDependsOnTheInterpreter) {
	struct Case {
		Glk::InterpreterType interp;
		uint32_t type;
		const char *name;
	} cases[] = {
		{Glk::kInterpAdrift, Glk::ID_ADRI, "game"}, {Glk::kInterpGlulx, Glk::ID_GLUL, "game"},
		{Glk::kInterpHugo, Glk::ID_HUGO, "game"},   {Glk::kInterpScott, Glk::ID_SAAI, "game"},
		{Glk::kInterpTads2, Glk::ID_TAD2, "game"},  {Glk::kInterpTads3, Glk::ID_TAD3, "game"},
		{Glk::kInterpZCode, Glk::ID_ZCOD, "game"},  {Glk::kInterpZCode, Glk::ID_GLUL, "GLUL"},
		{Glk::kInterpAlan3, Glk::makeTag('A', 'L', 'A', 'N'), "ALAN"},
	};
	// An executable that is not the interpreter's own type is named after its tag, as with GLUL
	// under Z-code. The last row shows that Alan 3 gets the tag as well.
	for (const Case &c : cases) {
		Blorb archive(write(blorb({{Glk::ID_Exec, 0, c.type, "code"}})), c.interp);
		EXPECT_EQ(members(archive), std::vector<std::string>{c.name}) << c.name;
	}
}

TEST_F(GlkBlorbArchive, ServesMembersByNameIgnoringCase) {
	Blorb archive(Common::FSNode(write(blorb({{Glk::ID_Pict, 1, Glk::ID_PNG, "image"}, {Glk::ID_Exec, 0, Glk::ID_GLUL, "glulx code"}}))),
	              Glk::kInterpGlulx);
	EXPECT_TRUE(archive.hasFile(Common::Path("GAME")));
	EXPECT_TRUE(archive.hasFile(Common::Path("Pic1.PNG")));
	EXPECT_FALSE(archive.hasFile(Common::Path("pic2.png")));

	std::unique_ptr<Common::SeekableReadStream> game(archive.createReadStreamForMember(Common::Path("game")));
	ASSERT_TRUE(game);
	EXPECT_EQ(readAll(*game), "glulx code");
	EXPECT_EQ(archive.createReadStreamForMember(Common::Path("missing")), nullptr);

	// The member reports the name stored in the archive, not the spelling it was asked for.
	Common::SharedPtr<Glk::BlorbMember> member = archive.getMember(Common::Path("PIC1.png"));
	ASSERT_TRUE(member);
	EXPECT_EQ(member->getName(), "pic1.png");
	std::unique_ptr<Common::SeekableReadStream> image(member->createReadStream());
	ASSERT_TRUE(image);
	EXPECT_EQ(readAll(*image), "image");
	EXPECT_FALSE(archive.getMember(Common::Path("missing")));
}

TEST_F(GlkBlorbArchive, AiffSoundIsRebuiltAsAFormFile) {
	// Both resources are named .aiff because the name follows from the chunk type FORM alone. The
	// first four data bytes are looked at only when the member is read.
	Blorb archive(write(blorb({{Glk::ID_Snd, 1, Glk::ID_FORM, "AIFFCOMM"}, {Glk::ID_Snd, 2, Glk::ID_FORM, "WAVEdata"}})), Glk::kInterpZCode);
	std::unique_ptr<Common::SeekableReadStream> aiff(archive.createReadStreamForMember(Common::Path("sound1.aiff")));
	ASSERT_TRUE(aiff);
	// The entry's data begins after the chunk header, so the stream puts eight bytes in front of
	// it again: "FORM" and a length field, which is zero here.
	EXPECT_EQ(readAll(*aiff), std::string("FORM\0\0\0\0AIFFCOMM", 16));
	// A FORM that does not hold AIFF data cannot be read; nothing aborts.
	EXPECT_EQ(archive.createReadStreamForMember(Common::Path("sound2.aiff")), nullptr);
}

// Chunk lengths larger than the file give the bytes that are there.
TEST_F(GlkBlorbArchive, OversizedChunkLengthsStopAtTheEndOfTheFile) {
	// With two entries the data chunk starts at 48, its length field at 52 and its data at 56. The
	// sound chunk follows at 60, with its length at 64 and its data at 68, and the file ends at
	// 74.
	std::string file = blorb({{Glk::ID_Data, 1, Glk::ID_Data, "abcd"}, {Glk::ID_Snd, 2, Glk::ID_FORM, "AIFFxy"}});
	file[52] = '\x7F';  // the data chunk's length
	file[64] = '\x7F';  // the sound chunk's length
	Blorb archive(write(file), Glk::kInterpZCode);
	std::unique_ptr<Common::SeekableReadStream> data(archive.createReadStreamForMember(Common::Path("data1")));
	ASSERT_TRUE(data);
	// 74 - 56 = 18 bytes: the four of "abcd" and the 14 of the sound chunk behind it.
	EXPECT_EQ(data->size(), static_cast<int64_t>(file.size()) - 56);
	std::unique_ptr<Common::SeekableReadStream> sound(archive.createReadStreamForMember(Common::Path("sound2.aiff")));
	ASSERT_TRUE(sound);
	EXPECT_EQ(readAll(*sound), std::string("FORM\0\0\0\0AIFFxy", 14));
}

TEST_F(GlkBlorbArchive, UnreadableFilesEndWithTheirMessages) {
	struct Case {
		const char *what;
		std::string bytes;
	} cases[] = {
		{"not a Blorb", std::string("FORM\0\0\0\0AIFF", 12)},
		{"index count disagrees with its length", withCount(blorb({{Glk::ID_Exec, 0, Glk::ID_ZCOD, "z"}}), 5)},
		{"index not the first chunk", blorb({}).substr(0, 12) + chunk(Glk::ID_APal, "x") + blorb({}).substr(12)},
	};
	// A wrong form type, a count that does not fit and an index in second place all end in the
	// same message, so callers cannot tell them apart by the text.
	for (const Case &c : cases) {
		Common::String path = write(c.bytes);
		Common::String message;
		EXPECT_FALSE(Common::callGuarded([&] { Blorb archive(path, Glk::kInterpZCode); }, message)) << c.what;
		EXPECT_EQ(message, "Could not parse blorb file") << c.what;
	}
	Common::String message;
	EXPECT_FALSE(Common::callGuarded([&] { Blorb archive(Common::String(tree.path("missing.blb").c_str()), Glk::kInterpZCode); }, message));
	EXPECT_EQ(message, "Could not parse blorb file");
}

TEST_F(GlkBlorbArchive, VanishedFileEndsAMemberRead) {
	Common::String path = write(blorb({{Glk::ID_Exec, 0, Glk::ID_ZCOD, "z"}}));
	Blorb archive(path, Glk::kInterpZCode);
	// The archive is already open and its index read. Removing the file now shows that a member's
	// bytes are fetched from the path at the time of the request.
	std::remove(path.c_str());
	Common::String message;
	// The delete frees the stream if the call should return one after all.
	EXPECT_FALSE(Common::callGuarded([&] { delete archive.createReadStreamForMember(Common::Path("game")); }, message));
	EXPECT_EQ(message, "Reading failed");
}

TEST_F(GlkBlorbArchive, NamedFileContentTest) {
	Common::String path = write(blorb({{Glk::ID_Exec, 0, Glk::ID_TAD3, "t3"}}), "game.gblorb");
	EXPECT_TRUE(Blorb::isBlorb(path, Glk::ID_TAD3));
	EXPECT_FALSE(Blorb::isBlorb(path, Glk::ID_TAD2));
	// Type 0 would accept any Blorb, so these two results can only come from the empty name and
	// the absent file, which give false and do not abort.
	EXPECT_FALSE(Blorb::isBlorb(Common::String(), 0));
	EXPECT_FALSE(Blorb::isBlorb(Common::String(tree.path("missing").c_str()), 0));
}

} // namespace
