/*
 * Tests Gob::DataIO from its LZSS decoder up to finding and reading members of STK archives. The
 * decoder cases feed short hand-made streams straight to unpackLZSS. The archive tests write built
 * bytes into a scratch directory, register it with the search manager, open archives by name and
 * compare what the stream and buffer forms of getFile return. The files and the registration have
 * to be in place before openArchive is called. Malformed members go through the same path and must
 * yield nothing, although their archive opens.
 */
#include "common/stream.h"
#include "common/temp_tree.h"
#include "common/textconsole.h"
#include "engines/gob/dataio.h"
#include "engines/gob/stk_builder.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GobTest;

namespace {

struct LzssCase {
	const char *label;
	// Built with an explicit length where bytes are given, because a stream may hold zero bytes
	// and a plain literal would end at the first one.
	std::string stream;
	// The output size asked for, which may be less than the stream could produce.
	uint32_t wanted;
	bool decodes;
	std::string expected;
};

// Flag bits are used from the lowest up, 1 for a literal and 0 for a match. In
// OverlappingReference, 0x03 gives the literals A and B at 0xFEE and 0xFEF, then a match of EE F1:
// position 0xEE + 256 * 15 = 0xFEE, length 1 + 3 = 4. The copy reads bytes it has just written, so
// "AB" grows to "ABABAB".
class GobDataIOLzss : public ::testing::TestWithParam<LzssCase> {};

TEST_P(GobDataIOLzss, Decodes) {
	const LzssCase &c = GetParam();
	// Four guard bytes follow the requested size. They are checked after failed decodes too, and
	// in MatchCutAtRequestedSize they catch a match of 15 + 3 = 18 bytes that is not cut to the 5
	// wanted.
	std::vector<uint8_t> out(c.wanted + 4, 0xEE);
	const bool decoded = Gob::DataIO::unpackLZSS(reinterpret_cast<const uint8_t *>(c.stream.data()),
	                                             static_cast<uint32_t>(c.stream.size()), out.data(), c.wanted);
	ASSERT_EQ(c.decodes, decoded);
	if (decoded) {
		EXPECT_EQ(c.expected, std::string(out.begin(), out.begin() + c.wanted));
	}
	// Nothing is written past the requested size.
	for (uint32_t i = c.wanted; i < out.size(); ++i)
		EXPECT_EQ(0xEE, out[i]) << "byte " << i;
}

// A match is two bytes a, b: position a + 256 * (b >> 4), length (b & 15) + 3.
// The window starts with 4078 spaces and writes at 4078 (0xFEE).
INSTANTIATE_TEST_SUITE_P(GobDataIO, GobDataIOLzss, ::testing::Values(
	LzssCase{"FlagFFGivesLiterals", std::string("\xFF" "AB" "CDEF", 7), 2, true, "AB"},
	LzssCase{"OverlappingReference", std::string("\x03" "AB" "\xEE\xF1", 5), 6, true, "ABABAB"},
	LzssCase{"ReferenceIntoInitialSpaces", std::string("\x00\x00\x00", 3), 3, true, "   "},
	LzssCase{"MatchCutAtRequestedSize", std::string("\x00\x00\x0F", 3), 5, true, "     "},
	LzssCase{"SecondFlagByte", std::string("\xFF" "12345678" "\x01" "9", 11), 9, true, "123456789"},
	LzssCase{"EndsBeforeFlagByte", std::string(), 1, false, ""},
	LzssCase{"EndsInsideLiteral", std::string("\xFF" "A", 2), 2, false, ""},
	LzssCase{"EndsInsideMatch", std::string("\x00\x05", 2), 3, false, ""}),
	[](const ::testing::TestParamInfo<LzssCase> &info) { return std::string(info.param.label); });

class GobDataIOArchive : public ::testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(tree.valid()); }

	void archive(const std::string &name, const std::vector<StkMember> &members) { tree.file(name, buildStk(members)); }

	// Shrinks the text to the count actually read, so a short read shows as a shorter string
	// instead of one padded with zeros.
	static std::string readAll(Common::SeekableReadStream &stream) {
		std::string text(static_cast<size_t>(stream.size()), '\0');
		text.resize(stream.read(text.data(), static_cast<uint32_t>(text.size())));
		return text;
	}

	// The marker text keeps a null stream distinguishable from a member that is present but empty.
	std::string streamText(const Gob::DataIO &dataIO, const char *name) {
		const std::unique_ptr<Common::SeekableReadStream> stream = dataIO.getFile(name);
		return stream ? readAll(*stream) : std::string("<none>");
	}

	// The size is used only when a buffer came back.
	std::string bufferText(const Gob::DataIO &dataIO, const char *name) {
		int32_t size = -1;
		const Gob::DataIO::Buffer data = dataIO.getFile(name, size);
		return data ? std::string(reinterpret_cast<const char *>(data.get()), size) : std::string("<none>");
	}

	TempTree tree;
};

// The stored bytes 8A, 85, 8E, 91 and 92 must read back as K, E, O, C and T. THIRTEENCHARS fills
// the 13-byte name field with no zero after it, so reading has to stop at the field's width or the
// size bytes that follow would join the name.
TEST_F(GobDataIOArchive, StoredNamesAreReadBackAndFoundIgnoringCase) {
	archive("names.stk", {{"\x8A" "ING.DAT", "king"},
	                      {std::string("\x85\x8E\x91\x92", 4), "eoct"},
	                      {"THIRTEENCHARS", "long"}});
	const ScopedSearchDirectory dir(tree.root());
	Gob::DataIO dataIO;
	ASSERT_TRUE(dataIO.openArchive("names.stk", true));

	EXPECT_TRUE(dataIO.hasFile("KING.DAT"));
	EXPECT_EQ("king", streamText(dataIO, "king.dat"));
	EXPECT_EQ("eoct", streamText(dataIO, "EOCT"));
	EXPECT_EQ("long", bufferText(dataIO, "thirteenchars"));
	EXPECT_EQ(4, dataIO.fileSize("King.Dat"));
}

TEST_F(GobDataIOArchive, ChunkedScriptIsFoundUnderItsTotName) {
	// The first chunk has 7 literals behind one flag byte, so its stream is 8 bytes and its size
	// field 4 + 8 = 12. That counts from after the field itself, which puts the next chunk at 2 +
	// 12 = 14. The second is marked last by 0xFFFF, and the unpacked size is 7 + 5 = 12.
	archive("script.stk", {{"ABC.0OT", chunk("Hello, ", false) + chunk("world", true)}});
	const ScopedSearchDirectory dir(tree.root());
	Gob::DataIO dataIO;
	ASSERT_TRUE(dataIO.openArchive("script.stk", true));

	EXPECT_TRUE(dataIO.hasFile("abc.tot"));
	EXPECT_FALSE(dataIO.hasFile("ABC.0OT"));
	EXPECT_EQ("Hello, world", streamText(dataIO, "ABC.TOT"));
	EXPECT_EQ("Hello, world", bufferText(dataIO, "ABC.TOT"));
	EXPECT_EQ(12, dataIO.fileSize("ABC.TOT"));
}

TEST_F(GobDataIOArchive, PackedMemberIsUnpacked) {
	// The 13 characters need two flag bytes and a 4-byte size, 19 bytes in the archive, yet
	// fileSize must report the unpacked 13.
	archive("packed.stk", {{"PACK.DAT", packedData("unpacked text"), true}});
	const ScopedSearchDirectory dir(tree.root());
	Gob::DataIO dataIO;
	ASSERT_TRUE(dataIO.openArchive("packed.stk", true));

	EXPECT_EQ("unpacked text", streamText(dataIO, "pack.dat"));
	EXPECT_EQ("unpacked text", bufferText(dataIO, "pack.dat"));
	EXPECT_EQ(13, dataIO.fileSize("pack.dat"));
}

TEST_F(GobDataIOArchive, LaterArchiveIsSearchedFirst) {
	archive("first.stk", {{"VILLE.DEC", "first"}});
	// Two entries differ only in case, and the later one in the table must win.
	archive("second.stk", {{"ville.dec", "older"}, {"VILLE.DEC", "second"}});
	const ScopedSearchDirectory dir(tree.root());
	Gob::DataIO dataIO;
	// The name is given without its extension, and openArchive still finds first.stk.
	ASSERT_TRUE(dataIO.openArchive("first", true));
	ASSERT_TRUE(dataIO.openArchive("second", true));

	EXPECT_EQ("second", streamText(dataIO, "ville.dec"));
	const std::unique_ptr<Common::SeekableReadStream> held = dataIO.getFile("ville.dec");
	ASSERT_TRUE(held);

	// Both archives were opened as base archives, so this closes the second and uncovers the
	// first. Closing a non-base archive further down finds none and reports failure.
	ASSERT_TRUE(dataIO.closeArchive(true));
	EXPECT_EQ("first", streamText(dataIO, "ville.dec"));
	// A member stream stays readable after its archive is closed.
	EXPECT_EQ("second", readAll(*held));
	EXPECT_FALSE(dataIO.closeArchive(false));
}

TEST_F(GobDataIOArchive, PlainFilesBesideTheArchives) {
	archive("stk1.stk", {{"OTHER.DAT", "x"}});
	tree.file("mod.babayaga", "music");
	const ScopedSearchDirectory dir(tree.root());
	Gob::DataIO dataIO;
	ASSERT_TRUE(dataIO.openArchive("stk1.stk", true));

	// A name that no open archive holds is looked up as a plain file in the registered directory.
	EXPECT_TRUE(dataIO.hasFile("mod.babayaga"));
	EXPECT_EQ("music", streamText(dataIO, "mod.babayaga"));
	EXPECT_EQ("music", bufferText(dataIO, "mod.babayaga"));
	EXPECT_EQ(5, dataIO.fileSize("mod.babayaga"));

	EXPECT_FALSE(dataIO.hasFile("missing.dat"));
	EXPECT_EQ("<none>", streamText(dataIO, "missing.dat"));
	EXPECT_EQ("<none>", bufferText(dataIO, "missing.dat"));
	EXPECT_EQ(-1, dataIO.fileSize("missing.dat"));
}

struct MalformedCase {
	const char *label;
	StkMember member;
	const char *lookup;
	// fileSize reads the sizes the member claims without decoding it.
	int32_t claimedSize = -1;
};

class GobDataIOMalformed : public GobDataIOArchive, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(GobDataIOMalformed, GivesNothing) {
	const MalformedCase &c = GetParam();
	archive("bad.stk", {c.member});
	const ScopedSearchDirectory dir(tree.root());
	Gob::DataIO dataIO;
	// The entry table is sound, so opening and hasFile succeed, and the damage shows only when the
	// member is read.
	ASSERT_TRUE(dataIO.openArchive("bad.stk", true));

	EXPECT_TRUE(dataIO.hasFile(c.lookup));
	EXPECT_EQ("<none>", streamText(dataIO, c.lookup));
	EXPECT_EQ("<none>", bufferText(dataIO, c.lookup));
	EXPECT_EQ(c.claimedSize, dataIO.fileSize(c.lookup));
}

// Fills the two bytes between a chunk's unpacked length and its stream. The length is explicit
// because the literal starts with a zero.
const std::string kNoPad("\0\0", 2);

// ChainPastTheData claims a chunk of 100 bytes where the member has 10. ChunkStreamEndsEarly
// claims 10 unpacked bytes but holds 3, so fileSize answers 10 while decoding fails. A claim of
// 65535 from the same short stream is already refused by fileSize.
INSTANTIATE_TEST_SUITE_P(GobDataIO, GobDataIOMalformed, ::testing::Values(
	MalformedCase{"ChunkSizeBelowFour", {"A.0OT", le16(3) + le16(1) + kNoPad + lzssLiterals("a") + chunk("b", true)}, "A.TOT"},
	MalformedCase{"ChainPastTheData", {"A.0OT", le16(100) + le16(3) + kNoPad + lzssLiterals("abc")}, "A.TOT"},
	MalformedCase{"ChainWithoutLastChunk", {"A.0OT", chunk("abc", false)}, "A.TOT"},
	MalformedCase{"ChunkedSizeZero", {"A.0OT", chunk("", true)}, "A.TOT"},
	MalformedCase{"ChunkStreamEndsEarly", {"A.0OT", le16(0xFFFF) + le16(10) + kNoPad + lzssLiterals("abc")}, "A.TOT", 10},
	MalformedCase{"ChunkClaimsTooMuch", {"A.0OT", le16(0xFFFF) + le16(0xFFFF) + kNoPad + lzssLiterals("abc")}, "A.TOT"},
	MalformedCase{"PackedSizeZero", {"P.DAT", le32(0) + lzssLiterals("abc"), true}, "P.DAT"},
	MalformedCase{"PackedSizeBeyondItsData", {"P.DAT", le32(0x7FFFFFF0) + lzssLiterals("abc"), true}, "P.DAT"},
	MalformedCase{"PackedSizeNegative", {"P.DAT", le32(0x80000000u) + lzssLiterals("abc"), true}, "P.DAT"},
	MalformedCase{"PackedShorterThanItsSize", {"P.DAT", std::string("ab"), true}, "P.DAT"}),
	[](const ::testing::TestParamInfo<MalformedCase> &info) { return std::string(info.param.label); });

TEST_F(GobDataIOArchive, MemberOutsideItsArchiveIsNotRead) {
	// The offset field starts at 2 + 17 = 19: the 2-byte member count, then 13 bytes of name and 4
	// of size.
	std::string bytes = buildStk({{"OUT.DAT", "data"}});
	// The entry's offset field points far beyond the file.
	bytes.replace(2 + 17, 4, le32(0xFFFFFFF0u));
	tree.file("out.stk", bytes);
	const ScopedSearchDirectory dir(tree.root());
	Gob::DataIO dataIO;
	ASSERT_TRUE(dataIO.openArchive("out.stk", true));

	EXPECT_EQ("<none>", streamText(dataIO, "out.dat"));
	EXPECT_EQ("<none>", bufferText(dataIO, "out.dat"));
}

TEST_F(GobDataIOArchive, ArchivesThatCannotBeReadAreRefused) {
	std::string bytes = buildStk({{"ONE.DAT", "1"}});
	// Five entries would need 2 + 5 * 22 = 112 bytes, but the file has 25.
	bytes.replace(0, 2, le16(5));
	tree.file("short.stk", bytes);
	// Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
	// refusal must not depend on one.
	ASSERT_TRUE(tree.fifo("pipe.stk"));
	const ScopedSearchDirectory dir(tree.root());
	Gob::DataIO dataIO;

	EXPECT_FALSE(dataIO.openArchive("short.stk", true));
	EXPECT_FALSE(dataIO.openArchive("absent.stk", true));
	EXPECT_FALSE(dataIO.openArchive("pipe.stk", true));
	Common::Array<Gob::DataIO::ArchiveInfo> info;
	dataIO.getArchiveInfo(info);
	EXPECT_TRUE(info.empty());
	EXPECT_FALSE(dataIO.hasFile("ONE.DAT"));
}

TEST_F(GobDataIOArchive, SlotsGrowBeyondEight) {
	for (int i = 0; i < 9; ++i) {
		// Archive i gets i % 3 members, from none to two, so that fileCount can be told apart
		// between neighbouring slots.
		std::vector<StkMember> members;
		for (int m = 0; m < i % 3; ++m)
			members.push_back({"M" + std::to_string(m), "m"});
		archive("a" + std::to_string(i) + ".stk", members);
	}
	// Must exist before the archives are opened, since the ninth open is expected to warn.
	WarningLog log;
	std::vector<std::string> &warnings = log.warnings;
	const ScopedSearchDirectory dir(tree.root());
	Gob::DataIO dataIO;
	for (int i = 0; i < 9; ++i)
		ASSERT_TRUE(dataIO.openArchive(Common::String(("a" + std::to_string(i)).c_str()), i % 2 == 0)) << i;

	ASSERT_EQ(1u, warnings.size());
	EXPECT_EQ("DataIO::openArchive(): Need to increase archive count to 9", warnings[0]);
	Common::Array<Gob::DataIO::ArchiveInfo> info;
	dataIO.getArchiveInfo(info);
	ASSERT_EQ(9u, info.size());
	for (uint32_t i = 0; i < info.size(); ++i) {
		EXPECT_EQ(Common::String(("a" + std::to_string(i) + ".stk").c_str()), info[i].name);
		EXPECT_EQ(i % 2 == 0, info[i].base);
		EXPECT_EQ(i % 3, info[i].fileCount);
	}

	// The most recently opened base archive (a8) goes first, and its slot is reused.
	ASSERT_TRUE(dataIO.closeArchive(true));
	// a0 is still open in slot 0, so the same file is now open twice. The new one takes the freed
	// slot 8, the count stays at nine and no second warning appears.
	ASSERT_TRUE(dataIO.openArchive("a0", false));
	info.clear();
	dataIO.getArchiveInfo(info);
	ASSERT_EQ(9u, info.size());
	EXPECT_EQ(Common::String("a0.stk"), info[8].name);
	EXPECT_EQ(1u, warnings.size());
}

} // namespace
