/*
 * Compares file digests computed within a DetectionScope with digests from separately opened
 * streams, and counts the opens and reads behind them. An observer guard connects the counter, the
 * scope is told the lengths to watch, and the digests are then asked one by one. Nodes that cannot
 * be read must give false.
 */
#include "common/detection-scope.h"
#include "common/file-digests.h"
#include "common/fs-observer.h"
#include "common/md5.h"
#include "common/stream.h"
#include "temp_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const uint32_t kMiB = 1024 * 1024;

std::string bytes(size_t size) {
	std::string data(size, '\0');
	// The i / 251 term breaks the period of 256 that i * 13 alone would have: byte 0 is 0, byte
	// 256 is 1.
	for (size_t i = 0; i < size; ++i)
		data[i] = static_cast<char>((i * 13 + i / 251) % 256);
	return data;
}

// Runs while the counter is observing, yet the test expects a single open, so these plain reads
// must not be reported as digest reads.
Common::String separateDigest(const Common::FSNode &node, uint32_t length) {
	std::unique_ptr<Common::SeekableReadStream> stream(node.createReadStream());
	return stream ? Common::computeStreamMD5AsString(*stream, length) : Common::String();
}

class ReadCounter : public Common::FSObserver {
public:
	void digestOpened(const Common::String &) override { ++opens; }
	void digestRead(const Common::String &, int64_t offset, uint32_t length) override {
		// A read that starts before the end of the previous one covers bytes again.
		overlapping = overlapping || offset < readUpTo;
		readUpTo = offset + length;
		bytesRead += length;
	}

	int opens = 0;
	int64_t readUpTo = 0;
	int64_t bytesRead = 0;
	bool overlapping = false;
};

// The digests of one pass equal separate digests for files shorter than,
// equal to and longer than each length, asked in either order; the file is
// opened once, no byte is read twice, and no further than the longest needs.
TEST(PropertyCache, OnePassGivesTheSeparateDigests) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const size_t sizes[] = {0, 100, 5000, 5001, kMiB, kMiB + 10, 3 * kMiB / 2};
	const std::vector<std::vector<uint32_t>> orders = {{5000, kMiB, 0}, {0, kMiB, 5000}, {kMiB, 5000}};
	for (size_t size : sizes) {
		const std::string name = "f" + std::to_string(size);
		tree.file(name, bytes(size));
		const Common::FSNode node(Common::String(tree.path(name).c_str()));
		for (const std::vector<uint32_t> &order : orders) {
			// Counter and scope are new for each order; a digest kept from an earlier order would
			// show as 0 opens. Destruction runs backwards: scope, guard, then the counter that was
			// passed to the guard.
			ReadCounter counter;
			Common::FSObserverGuard observing(counter);
			Common::DetectionScope scope;
			scope.digests().watchLengths({5000, kMiB, 0});
			bool wholeAsked = false;
			for (uint32_t length : order) {
				int64_t gotSize = -1;
				Common::String md5;
				ASSERT_TRUE(Common::computeFileDigest(node, length, gotSize, md5)) << size << "/" << length;
				EXPECT_EQ(gotSize, static_cast<int64_t>(size));
				EXPECT_EQ(md5, separateDigest(node, length)) << size << "/" << length;
				wholeAsked = wholeAsked || length == 0;
			}
			EXPECT_EQ(counter.opens, 1) << size;
			EXPECT_FALSE(counter.overlapping) << size;
			// Length 0 is watched even where it is not asked, and then must cost nothing: for the
			// last order, the file of 1572864 bytes is read only up to 1048576.
			const int64_t longest = wholeAsked ? size : std::min<int64_t>(size, kMiB);
			EXPECT_EQ(counter.bytesRead, longest) << size;
		}
	}
}

// Outside a scope the answer is the same, read afresh; what cannot be read
// has no digest.
TEST(PropertyCache, UnreadableNodesHaveNoDigest) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("game.dat", bytes(6000));
	tree.dir("sub");
	const Common::FSNode file(Common::String(tree.path("game.dat").c_str()));
	int64_t size = -1;
	Common::String md5;
	ASSERT_TRUE(Common::computeFileDigest(file, 5000, size, md5));
	EXPECT_EQ(md5, separateDigest(file, 5000));

	Common::DetectionScope scope;
	for (const char *name : {"sub", "missing"}) {
		const Common::FSNode node(Common::String(tree.path(name).c_str()));
		EXPECT_FALSE(Common::computeFileDigest(node, 5000, size, md5)) << name;
	}
}

} // namespace
