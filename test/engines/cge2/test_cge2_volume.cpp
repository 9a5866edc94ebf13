/*
 * Checks what sets the CGE2 reader apart from the CGE one, using the same volume builder with the
 * CGE2 catalogue format. Covered are wider leaf entries, a lookup exception for one sprite name,
 * comment lines, binary integers, the keyword table and the absence of traces. As with CGE, the
 * scoped directory entry must exist before a ResourceManager is created and outlive it. The last
 * test goes through the detection module instead of using the reader directly.
 */
#include "base/detection/detection-export.h"
#include "common/archive.h"
#include "engines/cge/volume_builder.h"
#include "engines/cge2/fileio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(CGE2)

namespace {

using CgeTest::CatalogBuilder;
using CgeTest::Leaf;
using CgeTest::VolumeDirectory;

const CGE::CatalogFormat &kFormat = CGE2::kCge2CatalogFormat;

std::string nameOf(const CGE2::CatalogLeafEntry *entry) {
	return entry ? std::string(entry->_name) : std::string("(none)");
}

// Leaf entries named prefix + three digits, in order.
std::vector<Leaf> numberedLeaves(const char *prefix, int count) {
	// Padding to three digits keeps numeric and alphabetical order the same, as a leaf's entries
	// must be sorted.
	std::vector<Leaf> leaves;
	for (int i = 0; i < count; ++i) {
		char name[16];
		std::snprintf(name, sizeof(name), "%s%03d", prefix, i);
		leaves.push_back({name, 0, 1});
	}
	return leaves;
}

TEST(Cge2Volume, PagesHoldNinetySevenWideLeafEntries) {
	TempTree tree;
	// Slots 0 to 95 hold B000 to B095, and "BIG.DAT" fills the 97th, sorting after them because
	// letters follow digits.
	std::vector<Leaf> leaves = numberedLeaves("B", 96);
	// 70000 is more than 16 bits can hold (65535), so a size field of two bytes would cut it
	// short.
	const std::string big(70000, 'x');
	leaves.push_back({"BIG.DAT", 1, uint32_t(big.size())});
	tree.file("vol.cat", CatalogBuilder(kFormat)
	                         .inner(0, 1, {{"B", 2}})
	                         .leaf(1, {{"A.X", 0, 1}})
	                         .leaf(2, leaves)
	                         .scrambled());
	tree.file("vol.dat", CatalogBuilder::scramble("a" + big));
	VolumeDirectory directory(tree);
	CGE2::ResourceManager resources;

	EXPECT_EQ(nameOf(resources.find("a.x")), "A.X");
	EXPECT_EQ(nameOf(resources.find("B095")), "B095");
	EXPECT_EQ(resources.entryIndex(1), 95);
	CGE2::EncryptedStream stream(resources, "BIG.DAT");
	EXPECT_FALSE(stream.err());
	EXPECT_EQ(stream.size(), int64_t(big.size()));
	std::string text(big.size(), '\0');
	stream.read(reinterpret_cast<uint8_t *>(text.data()), uint32_t(text.size()));
	EXPECT_EQ(text, big);
}

TEST(Cge2Volume, LeafCountingMoreThanItHoldsFindsNothing) {
	TempTree tree;
	// All 97 entries are really there, but the header claims 98; the page is refused as a whole,
	// even for the name in its first slot.
	tree.file("vol.cat", CatalogBuilder(kFormat).leaf(0, numberedLeaves("B", 97), 98).scrambled());
	tree.file("vol.dat", "a");
	VolumeDirectory directory(tree);
	CGE2::ResourceManager resources;
	EXPECT_EQ(resources.find("B000"), nullptr);
}

// "24piram_.SPR", spelled exactly so, settles one slot further on when it
// sorts before the entry the scan stopped at, unless that is the page's
// last slot.
TEST(Cge2Volume, OutOfOrderSpriteNameStepsToTheNextSlot) {
	// The names 1000 to 1095 all sort before "24piram_.SPR", so the scan runs on to "ZZ.SPR" in
	// the last slot, where no further step is possible.
	std::vector<Leaf> fullPage = numberedLeaves("1", 96);
	fullPage.push_back({"ZZ.SPR", 0, 1});
	struct Case {
		const char *what;
		std::vector<Leaf> leaf;
		const char *name;
		const char *found;
	};
	// With letters compared in lower case, "_" (0x5F) comes before "a" (0x61), so the scan stops
	// at "24PIRAMA.SPR" in slot 0 and the exception moves it to slot 1. An equal name does not
	// sort before the entry and stays where it is.
	const Case cases[] = {
		{"missing name", {{"24PIRAMA.SPR", 0, 1}, {"24PIRAMB.SPR", 0, 1}, {"ZZ.SPR", 0, 1}}, "24piram_.SPR", "24PIRAMB.SPR"},
		{"in capitals", {{"24PIRAMA.SPR", 0, 1}, {"24PIRAMB.SPR", 0, 1}, {"ZZ.SPR", 0, 1}}, "24PIRAM_.SPR", "24PIRAMA.SPR"},
		{"present", {{"24PIRAM_.SPR", 0, 1}, {"24PIRAMB.SPR", 0, 1}, {"ZZ.SPR", 0, 1}}, "24piram_.SPR", "24PIRAM_.SPR"},
		{"other name", {{"24PIRAMA.SPR", 0, 1}, {"24PIRAMB.SPR", 0, 1}, {"ZZ.SPR", 0, 1}}, "24piram-.SPR", "24PIRAMA.SPR"},
		{"last slot", fullPage, "24piram_.SPR", "ZZ.SPR"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		TempTree tree;
		tree.file("vol.cat", CatalogBuilder(kFormat).leaf(0, c.leaf).scrambled());
		tree.file("vol.dat", "a");
		VolumeDirectory directory(tree);
		CGE2::ResourceManager resources;
		EXPECT_EQ(nameOf(resources.find(c.name)), c.found);
	}
}

TEST(Cge2Stream, CommentLinesReadEmptyAndStillCount) {
	TempTree tree;
	CgeTest::writeVolume(tree, kFormat, {{"A.TXT", "first\r\n;comment\n*star\n.dot\nlast"}});
	VolumeDirectory directory(tree);
	CGE2::ResourceManager resources;
	CGE2::EncryptedStream stream(resources, "A.TXT");
	// The carriage return goes with the line feed, and lines opening with ";", "*" or "." come
	// back empty. The final line counts although no line feed ends it.
	const char *const expected[] = {"first", "", "", "", "last"};
	for (const char *line : expected)
		EXPECT_EQ(stream.readLine(), line);
	EXPECT_EQ(stream.linesRead(), 5);
}

TEST(Cge2Stream, IntegersAreLittleEndian) {
	TempTree tree;
	CgeTest::writeVolume(tree, kFormat, {{"N.BIN", std::string("\xfe\xff\x78\x56\x34\x12", 6)}});
	VolumeDirectory directory(tree);
	CGE2::ResourceManager resources;
	CGE2::EncryptedStream stream(resources, "N.BIN");
	// The bytes FE FF form 0xFFFE, which is -2 as a signed 16-bit value; the next four, lowest
	// first, form 0x12345678.
	EXPECT_EQ(stream.readSint16LE(), -2);
	EXPECT_EQ(stream.readUint32LE(), 0x12345678u);
	EXPECT_FALSE(stream.err());
}

TEST(Cge2Stream, KeywordTableIsClosedByNull) {
	std::vector<std::string> keywords;
	// The loop has no count to go by and relies on the closing null pointer.
	for (const char *const *k = CGE2::EncryptedStream::kIdTab; *k; ++k)
		keywords.push_back(*k);
	const std::vector<std::string> expected = {"[near]", "[mtake]", "[ftake]", "[phase]", "[seq]", "Name",
	                                           "Type", "Front", "East", "Portable", "Transparent"};
	EXPECT_EQ(keywords, expected);
}

TEST(Cge2Volume, ReaderDoesNotTrace) {
	TempTree tree;
	CgeTest::writeVolume(tree, kFormat, {{"A.X", "a"}});
	VolumeDirectory directory(tree);
	// Level and channel are the ones that make the CGE reader trace, so silence here is the CGE2
	// reader's own behaviour.
	Common::setDebugLevel(3);
	Common::enableDebugChannels(CGE::kCGEDebugFile);
	testing::internal::CaptureStderr();
	{
		CGE2::ResourceManager resources;
		CGE2::EncryptedStream stream(resources, "A.X");
	}
	const std::string traces = testing::internal::GetCapturedStderr();
	Common::disableAllDebugChannels();
	Common::setDebugLevel(-1);
	EXPECT_EQ(traces, "");
}

TEST(Cge2Fallback, UnlistedVolumeIsReportedByItsSayFile) {
	TempTree with;
	CgeTest::writeVolume(with, kFormat, {{"A.BMP", "bitmap"}, {"CGE.SAY", "says"}});
	const CgeTest::Detection detection = CgeTest::detectIn(g_CGE2_DETECTION_getObject, with.listing());
	EXPECT_TRUE(detection.error.empty()) << detection.error.c_str();
	ASSERT_EQ(detection.games.size(), 1u);
	EXPECT_EQ(detection.games[0].gameId, "sfinx");
	EXPECT_EQ(detection.games[0].extra, "Unknown version");
	EXPECT_EQ(detection.games[0].language, Common::UNK_LANG);
	EXPECT_EQ(detection.games[0].platform, Common::kPlatformDOS);

	TempTree without;
	CgeTest::writeVolume(without, kFormat, {{"A.BMP", "bitmap"}, {"Z.SAY", "says"}});
	// The fallback is asked directly, because full detection may still offer listed releases whose
	// file names match.
	EXPECT_EQ(CgeTest::fallbackRowIn(g_CGE2_DETECTION_getObject, without), nullptr);
	// The temporary search entry must be gone even when the fallback finds nothing.
	EXPECT_FALSE(SearchMan.hasArchive("CGE2MetaEngineDetection::fallbackDetect"));
}

} // namespace
