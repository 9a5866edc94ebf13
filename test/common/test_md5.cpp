/*
 * Checks MD5 digests of memory blocks, streams and files against fixed strings and against each
 * other. The fixed digests anchor the one-call functions, and the context and prefix tests then
 * take those functions as the reference for generated data. An empty digest string means that
 * reading failed, whereas empty input has a digest of its own. A length of 0 asks for the rest of
 * the stream, and a length beyond the end is cut to what is there.
 */
#include "common/file.h"
#include "common/md5.h"
#include "common/memstream.h"

#include "temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Delivers a few bytes, then fails the way a broken disk does.
class FailingStream : public Common::ReadStream {
public:
	explicit FailingStream(uint32_t goodBytes) : _goodBytes(goodBytes) {}
	bool eos() const override { return _failed; }
	bool err() const override { return _failed; }
	// Hands out at most the bytes still good and fails as soon as a request asks for more. With
	// 100 good bytes, a request for 5000 returns 100 and sets the flag; a request for exactly 100
	// succeeds and the next non-empty one fails.
	uint32_t read(void *dataPtr, uint32_t dataSize) override {
		uint32_t n = dataSize < _goodBytes ? dataSize : _goodBytes;
		std::memset(dataPtr, 'x', n);
		_goodBytes -= n;
		if (n < dataSize)
			_failed = true;
		return n;
	}

private:
	uint32_t _goodBytes;
	bool _failed = false;
};

Common::String streamDigest(const std::string &data, uint32_t length = 0) {
	Common::MemoryReadStream stream(reinterpret_cast<const uint8_t *>(data.data()), static_cast<uint32_t>(data.size()));
	return Common::computeStreamMD5AsString(stream, length);
}

std::string byteCycle(size_t repeats) {
	std::string data;
	for (size_t r = 0; r < repeats; ++r)
		for (int b = 0; b < 256; ++b)
			data += static_cast<char>(b);
	return data;
}

// Bytes that differ at every position, so a digest of the wrong prefix shows.
std::string counterBytes(size_t size) {
	std::string data(size, '\0');
	// Bits 13 to 20 of the product form the byte: index 0 gives 0x00, 1 gives 0xBB, 2 gives 0x77.
	// The data depends on the index alone, so a shorter result is a prefix of a longer one.
	for (size_t i = 0; i < size; ++i)
		data[i] = static_cast<char>((i * 2654435761u) >> 13);
	return data;
}

const char kByteCycleDigest[] = "97ab7d414a0df5138afc887ee74a0aff"; // 300 cycles of 0..255

TEST(MD5Test, RfcTestSuite) {
	struct Case { const char *text; const char *digest; };
	const Case cases[] = {
		{"", "d41d8cd98f00b204e9800998ecf8427e"},
		{"a", "0cc175b9c0f1b6a831c399e269772661"},
		{"abc", "900150983cd24fb0d6963f7d28e17f72"},
		{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
		{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
		{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
		{"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a"},
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.digest, Common::computeMD5AsString(c.text, std::strlen(c.text))) << '"' << c.text << '"';
		EXPECT_EQ(c.digest, streamDigest(c.text)) << '"' << c.text << '"';
	}
}

TEST(MD5Test, LengthLimitsTheBytesHashed) {
	EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", streamDigest("abcdef", 3));
	EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", streamDigest("abc", 5000)) << "a shorter stream is hashed whole";
	EXPECT_EQ(kByteCycleDigest, streamDigest(byteCycle(300))) << "many chunks";
	EXPECT_EQ(kByteCycleDigest, streamDigest(byteCycle(300) + "tail", 256 * 300));
}

TEST(MD5Test, StartsAtTheCurrentPositionAndConsumes) {
	std::string data = "xabc";
	Common::MemoryReadStream stream(reinterpret_cast<const uint8_t *>(data.data()), 4);
	stream.seek(1);
	EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", Common::computeStreamMD5AsString(stream));
	EXPECT_EQ(4, stream.pos());
}

TEST(MD5Test, ReadErrorGivesNoDigest) {
	// The first read already fails, so there is no byte to hash. The next stream gives 100 of 5000
	// bytes, and the digest of that part must not be returned.
	FailingStream failsAtOnce(0);
	uint8_t digest[16];
	EXPECT_FALSE(Common::computeStreamMD5(failsAtOnce, digest));
	FailingStream failsHalfway(100);
	EXPECT_EQ("", Common::computeStreamMD5AsString(failsHalfway, 5000));
	Common::File closed;
	EXPECT_EQ("", Common::computeStreamMD5AsString(closed));
}

TEST(MD5Test, FilesOnDisk) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("empty");
	tree.file("cycle", byteCycle(300));
	Common::File file;
	ASSERT_TRUE(file.open(Common::FSNode(tree.path("empty"))));
	EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", Common::computeStreamMD5AsString(file)) << "an empty file has a digest";
	ASSERT_TRUE(file.open(Common::FSNode(tree.path("cycle"))));
	EXPECT_EQ(kByteCycleDigest, Common::computeStreamMD5AsString(file, 1048576));
}

TEST(MD5ContextTest, DigestSoFarLeavesTheContextGoingOn) {
	const std::string data = counterBytes(3000);
	// The running totals are 0, 1, 64, 128, 129, 256, 384, 389, 1389 and 3000, so digests are
	// taken on, just after and between the 64-byte block borders of MD5, and pieces both smaller
	// and larger than a block are fed.
	const size_t pieces[] = {0, 1, 63, 64, 1, 127, 128, 5, 1000, 1611};
	Common::MD5Context md5;
	size_t fed = 0;
	for (size_t piece : pieces) {
		md5.update(data.data() + fed, piece);
		fed += piece;
		uint8_t digest[16];
		// Finishing an MD5 digest pads the data, so the running state has to stay untouched by it;
		// padding the context itself would spoil the digest after the next piece.
		md5.digestSoFar(digest);
		Common::MemoryReadStream prefix(reinterpret_cast<const uint8_t *>(data.data()), static_cast<uint32_t>(fed));
		uint8_t expected[16];
		ASSERT_TRUE(Common::computeStreamMD5(prefix, expected));
		EXPECT_EQ(0, std::memcmp(expected, digest, 16)) << "after " << fed << " bytes";
		EXPECT_EQ(fed, md5.length());
	}
	EXPECT_EQ(data.size(), fed);
}

const uint32_t kMiB = 1048576;

// The digests of `lengths` from one pass, each compared with a separate
// digest of that prefix from a fresh stream.
void expectPrefixesMatchSeparateDigests(const std::string &data, const std::vector<uint32_t> &lengths) {
	const uint8_t *bytes = reinterpret_cast<const uint8_t *>(data.data());
	const uint32_t size = static_cast<uint32_t>(data.size());
	Common::MemoryReadStream stream(bytes, size);
	std::vector<Common::String> digests(lengths.size());
	EXPECT_TRUE(Common::computeStreamMD5Prefixes(stream, lengths.data(), digests.data(), lengths.size()));
	bool wholeStream = false;
	uint32_t longest = 0;
	for (size_t i = 0; i < lengths.size(); ++i) {
		Common::MemoryReadStream fresh(bytes, size);
		EXPECT_EQ(Common::computeStreamMD5AsString(fresh, lengths[i]), digests[i]) << "size " << size << ", prefix " << lengths[i];
		// Works out the prefix by hand, so that the one-pass result is also checked without a
		// stream: size 4999 with length 5000 gives 4999, and length 0 gives the size.
		const uint32_t prefix = lengths[i] == 0 ? size : std::min(lengths[i], size);
		EXPECT_EQ(Common::computeMD5AsString(bytes, prefix), digests[i]) << "size " << size << ", prefix " << lengths[i];
		wholeStream = wholeStream || lengths[i] == 0;
		longest = std::max(longest, lengths[i]);
	}
	// A 0 would lose in the maximum although it asks for the most, hence the separate flag. For
	// lengths 1048576 and 5000 on a stream of 1118576 bytes, the position must stop at 1048576.
	const uint32_t needed = wholeStream ? size : std::min(longest, size);
	EXPECT_EQ(needed, stream.pos()) << "size " << size << ": reads only what the longest prefix needs";
}

TEST(MD5PrefixesTest, OnePassEqualsSeparateDigests) {
	const size_t sizes[] = {0, 100, 4999, 5000, 5001, 65536, kMiB - 1, kMiB, kMiB + 1, kMiB + 70000};
	for (size_t size : sizes) {
		const std::string data = counterBytes(size);
		expectPrefixesMatchSeparateDigests(data, {5000, kMiB, 0});
		// Lengths may come unsorted and repeated. The list after this one has no 0, so reading has
		// to stop at 1 MiB.
		expectPrefixesMatchSeparateDigests(data, {0, kMiB, 5000, 5000});
		expectPrefixesMatchSeparateDigests(data, {kMiB, 5000});
	}
}

TEST(MD5PrefixesTest, PrefixesOfAFileOnDisk) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string data = counterBytes(kMiB + 3000);
	tree.file("big", data);
	tree.file("small", data.substr(0, 3000));
	const uint32_t lengths[] = {5000, kMiB, 0};
	for (const char *name : {"big", "small"}) {
		Common::File file;
		ASSERT_TRUE(file.open(Common::FSNode(tree.path(name))));
		Common::String digests[3];
		ASSERT_TRUE(Common::computeStreamMD5Prefixes(file, lengths, digests, 3)) << name;
		const size_t fileSize = std::string(name) == "big" ? data.size() : 3000;
		for (int i = 0; i < 3; ++i) {
			size_t prefix = lengths[i] == 0 ? fileSize : std::min<size_t>(lengths[i], fileSize);
			EXPECT_EQ(Common::computeMD5AsString(data.data(), prefix), digests[i]) << name << " prefix " << lengths[i];
		}
	}
}

TEST(MD5PrefixesTest, ReadErrorLeavesOnlyThePrefixesReadBeforeIt) {
	const uint32_t lengths[] = {5000, 0, kMiB, 6000};
	const std::string good(6000, 'x');
	struct Case {
		uint32_t goodBytes;
		bool fiveThousandKept;
		bool sixThousandKept;
	};
	// A prefix survives if its last byte arrived before the failure: 4999 good bytes lose the 5000
	// prefix, 5000 keep it. Even 70000 are short of 1 MiB.
	const Case cases[] = {{0, false, false}, {4999, false, false}, {5000, true, false}, {6000, true, true}, {70000, true, true}};
	for (const Case &c : cases) {
		FailingStream stream(c.goodBytes);
		Common::String digests[4];
		EXPECT_FALSE(Common::computeStreamMD5Prefixes(stream, lengths, digests, 4)) << c.goodBytes;
		EXPECT_EQ(c.fiveThousandKept ? Common::computeMD5AsString(good.data(), 5000) : Common::String(), digests[0]) << c.goodBytes;
		EXPECT_EQ(c.sixThousandKept ? Common::computeMD5AsString(good.data(), 6000) : Common::String(), digests[3]) << c.goodBytes;
		// The whole-stream digest is withheld even after many good bytes, because the end was
		// never reached without an error.
		EXPECT_EQ("", digests[1]) << c.goodBytes;
		EXPECT_EQ("", digests[2]) << c.goodBytes;
	}
}

} // namespace
