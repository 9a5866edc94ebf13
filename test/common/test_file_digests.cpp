/*
 * Compares the leading bytes and MD5 digests given for a file with values computed from the data
 * that was written, so caching may change the cost but not an answer. checkAnswers puts a sequence
 * of Ask items to one file, with or without a DetectionScope alive. Where the cost matters, a
 * FileAccessLog attached through FSObserverGuard records how often the disk was touched.
 */
#include "common/detection-scope.h"
#include "common/file-digests.h"
#include "common/fs-observer.h"
#include "common/fs.h"
#include "common/md5.h"

#include "common/file_access_log.h"
#include "common/temp_tree.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The i / 251 term breaks the 256-byte cycle that i * 31 alone would have: byte 0 is 0 but byte
// 256 is 1, so data taken from a wrong block does not match.
std::string patterned(size_t size) {
	std::string data(size, '\0');
	for (size_t i = 0; i < size; ++i)
		data[i] = static_cast<char>((i * 31 + i / 251) % 256);
	return data;
}

std::vector<uint8_t> prefixOf(const std::string &data, size_t length) {
	const size_t count = std::min(length, data.size());
	return std::vector<uint8_t>(data.begin(), data.begin() + count);
}

// Length 0 stands for the whole file, and a length beyond the end stops there: 5000 asked of 40
// bytes hashes 40.
std::string md5Of(const std::string &data, size_t length) {
	return Common::computeMD5AsString(data.data(), length == 0 ? data.size() : std::min(length, data.size())).std();
}

// One call of the sequence a test makes: leading bytes, or a digest, of `length`.
struct Ask {
	bool bytes;
	uint32_t length;
};

// Asks the file for each item in order and checks every answer against the
// file's own bytes.
void checkAnswers(const Common::FSNode &node, const std::string &data, const std::vector<Ask> &asks) {
	for (const Ask &ask : asks) {
		SCOPED_TRACE(testing::Message() << (ask.bytes ? "bytes " : "digest ") << ask.length);
		int64_t size = -1;
		if (ask.bytes) {
			std::vector<uint8_t> bytes;
			ASSERT_TRUE(Common::readLeadingBytes(node, ask.length, bytes, size));
			// Leading bytes are capped at kMaxLeadingBytes as well as at the file's end; digests
			// have no such cap, and size is the full file's in both cases.
			EXPECT_EQ(bytes, prefixOf(data, std::min(ask.length, Common::kMaxLeadingBytes)));
		} else {
			Common::String md5;
			ASSERT_TRUE(Common::computeFileDigest(node, ask.length, size, md5));
			EXPECT_EQ(md5.std(), md5Of(data, ask.length));
		}
		EXPECT_EQ(size, int64_t(data.size()));
	}
}

// Longer and shorter lengths in turn, beyond the bytes handed out and
// within them, the whole file last.
const std::vector<Ask> kMixedAsks = {
	{true, 64}, {false, 5000}, {true, 16}, {false, 100}, {true, 70000}, {false, 64}, {true, 3000}, {false, 0},
};

TEST(FileLeadingBytes, BytesAndDigestsAreTheFilesInsideAndOutsideAScope) {
	// Chosen against kMixedAsks: an empty file, one of 40 bytes that only the 16-byte ask fits
	// inside, 5000 and 70000 that equal an asked length, and 6000 a little past one.
	const size_t sizes[] = {0, 40, 5000, 6000, 70000};
	for (bool scoped : {false, true}) {
		for (size_t fileSize : sizes) {
			SCOPED_TRACE(testing::Message() << (scoped ? "scope, " : "no scope, ") << fileSize << " bytes");
			TempTree tree;
			ASSERT_TRUE(tree.valid());
			const std::string data = patterned(fileSize);
			tree.file("story.dat", data);
			std::unique_ptr<Common::DetectionScope> scope(scoped ? new Common::DetectionScope() : nullptr);
			checkAnswers(tree.listing()[0], data, kMixedAsks);
		}
	}
}

TEST(FileLeadingBytes, AScopeOpensAndReadsEachFileOnce) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string data = patterned(80000);
	tree.file("story.dat", data);
	const std::string path = tree.path("story.dat");
	FileAccessLog log;
	{
		Common::DetectionScope scope;
		Common::FSObserverGuard observing(log);
		checkAnswers(tree.listing()[0], data, kMixedAsks);
	}
	// Eight asks may cost one open: a longer digest has to go on from where the earlier reading
	// stopped. The total reaches all 80000 bytes because the last ask is a digest of length 0.
	EXPECT_EQ(log.opens[path], 1);
	EXPECT_EQ(log.digestOpens[path], 1);
	EXPECT_FALSE(log.readTwice(path));
	EXPECT_EQ(log.bytesRead(path), int64_t(data.size()));
}

// Beyond its bound a cache keeps no more bytes: answers stay the file's, at
// the cost of reading its start again.
TEST(FileLeadingBytes, PastTheBoundTheBytesAreReadAgain) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string small = patterned(500);
	const std::string large = patterned(6000);
	tree.file("a.dat", small);
	tree.file("b.dat", large);
	const Common::FSList files = tree.listing();
	ASSERT_EQ(files.size(), 2u);

	// The 500 bytes of a.dat fit in the bound of 1000, so its leading bytes come from what the
	// digest read. The first 5000 of b.dat do not fit, so leadingBytes opens it a second time.
	Common::FileDigestCache cache(1000);
	FileAccessLog log;
	Common::FSObserverGuard observing(log);
	for (size_t i = 0; i < 2; ++i) {
		const std::string &data = i == 0 ? small : large;
		int64_t size = -1;
		Common::String md5;
		ASSERT_TRUE(cache.digest(files[i], 5000, size, md5));
		EXPECT_EQ(md5.std(), md5Of(data, 5000));
		std::vector<uint8_t> bytes;
		ASSERT_TRUE(cache.leadingBytes(files[i], 100, bytes, size));
		EXPECT_EQ(bytes, prefixOf(data, 100));
	}
	EXPECT_EQ(log.digestOpens[tree.path("a.dat")], 1);
	EXPECT_EQ(log.digestOpens[tree.path("b.dat")], 2);
}

TEST(FileLeadingBytes, OnlyRegularFilesHaveThem) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.dir("sub.dat");
	WarningLog warnings;
	for (bool scoped : {false, true}) {
		std::unique_ptr<Common::DetectionScope> scope(scoped ? new Common::DetectionScope() : nullptr);
		// Filled beforehand, so that a refusal that touches its outputs shows.
		std::vector<uint8_t> bytes = {1, 2};
		int64_t size = 7;
		EXPECT_FALSE(Common::readLeadingBytes(tree.listing()[0], 16, bytes, size));
		EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2}));
		EXPECT_EQ(size, 7);
	}
	EXPECT_TRUE(warnings.warnings.empty());
}

} // namespace
