#include "common/file.h"
#include "common/md5.h"
#include "common/memstream.h"

#include "temp_tree.h"

#include <gtest/gtest.h>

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

} // namespace
