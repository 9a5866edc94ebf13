#include "engines/fallback-record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A row type with a field of the engine's own after the common row.
struct WideRecord {
	ADGameDescription desc;
	uint16_t version;
};

WideRecord initialRecord() {
	WideRecord record = {};
	record.desc.gameId = "generic";
	record.desc.extra = "";
	record.desc.platform = Common::kPlatformWindows;
	record.version = 7;
	return record;
}

// The texts a call hands in are the record's own: the caller's strings may
// change or go as soon as they are handed in.
TEST(FallbackRecordTest, KeepsItsOwnCopiesOfTheTexts) {
	FallbackRecord<WideRecord> fallback(initialRecord());
	fallback.reset().version = 3;
	{
		Common::String name("game.exe");
		Common::String md5(std::string(32, 'a'));
		Common::String extra("v4.00");
		fallback.setGameId(Common::String("listed"));
		fallback.setExtra(extra);
		ASSERT_TRUE(fallback.addFile(name, md5.c_str(), 1234));
		name = "changed";
		md5.clear();
		extra += " and more";
	}
	const ADDetectedGame match = fallback.match();
	ASSERT_EQ(&fallback.record().desc, match.matchedRow);
	EXPECT_STREQ("listed", match.matchedRow->gameId);
	EXPECT_STREQ("v4.00", match.matchedRow->extra);
	EXPECT_STREQ("game.exe", match.matchedRow->files[0].fileName);
	EXPECT_STREQ(std::string(32, 'a').c_str(), match.matchedRow->files[0].md5);
	EXPECT_EQ(1234, match.matchedRow->files[0].fileSize);
	EXPECT_EQ(nullptr, match.matchedRow->files[1].fileName);
	EXPECT_EQ(3, fallback.record().version);
}

// Nothing of a call survives into the next: the row is the initial one
// again, the engine's fields included, at the same address.
TEST(FallbackRecordTest, ResetGivesTheInitialRecordBack) {
	FallbackRecord<WideRecord> fallback(initialRecord());
	const ADGameDescription *first = fallback.match().matchedRow;
	WideRecord &record = fallback.reset();
	record.version = 9;
	record.desc.platform = Common::kPlatformAmiga;
	fallback.setGameId("other");
	fallback.setExtra("extra");
	fallback.addFile("a.dat");

	fallback.reset();
	EXPECT_EQ(first, fallback.match().matchedRow);
	EXPECT_STREQ("generic", fallback.row().gameId);
	EXPECT_STREQ("", fallback.row().extra);
	EXPECT_EQ(nullptr, fallback.row().files[0].fileName);
	EXPECT_EQ(Common::kPlatformWindows, fallback.row().platform);
	EXPECT_EQ(7, fallback.record().version);
}

TEST(FallbackRecordTest, NamesNoMoreFilesThanARowHolds) {
	FallbackRecord<> fallback(ADGameDescription{});
	fallback.reset();
	for (int i = 0; i < kADMaxRowFiles; ++i)
		ASSERT_TRUE(fallback.addFile(Common::String::format("file%d", i))) << i;
	EXPECT_FALSE(fallback.addFile("one too many"));
	EXPECT_STREQ("file0", fallback.row().files[0].fileName);
	EXPECT_EQ(nullptr, fallback.row().files[0].md5);
	EXPECT_EQ(-1, fallback.row().files[0].fileSize);
	EXPECT_EQ(Common::String::format("file%d", kADMaxRowFiles - 1), fallback.row().files[kADMaxRowFiles - 1].fileName);
	EXPECT_EQ(nullptr, fallback.row().files[kADMaxRowFiles].fileName);
}

} // namespace
