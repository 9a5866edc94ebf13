// Shards of a scan: how "K/N" is read, the hash that places a directory (its
// vectors are the ones docs/SCALING.md gives, so that other tools can place
// directories the same way), the keys directories are placed by, and how
// evenly collections spread.
#include "scan/shard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Scan::Shard;

struct ShardText {
	const char *text;
	unsigned index; // 0: refused
	unsigned count;
	const char *reason;
};

TEST(ShardTest, KOfNIsReadOrRefusedWithTheReason) {
	const char *const notKOfN = "K/N must be two whole numbers, such as 2/4";
	const ShardText cases[] = {
		{"1/1", 1, 1, ""},
		{"3/4", 3, 4, ""},
		{"4/4", 4, 4, ""},
		{"007/10", 7, 10, ""},
		{"4294967295/4294967295", 4294967295u, 4294967295u, ""},
		{"0/4", 0, 0, "K must be from 1 to N"},
		{"5/4", 0, 0, "K must be from 1 to N"},
		{"1/0", 0, 0, "N must be 1 or more"},
		{"0/0", 0, 0, "N must be 1 or more"},
		{"a/b", 0, 0, notKOfN},
		{"1/", 0, 0, notKOfN},
		{"/4", 0, 0, notKOfN},
		{" 1/4", 0, 0, notKOfN},
		{"1/4 ", 0, 0, notKOfN},
		{"1/4x", 0, 0, notKOfN},
		{"+1/4", 0, 0, notKOfN},
		{"-1/4", 0, 0, notKOfN},
		{"1/2/4", 0, 0, notKOfN},
		{"1", 0, 0, notKOfN},
		{"", 0, 0, notKOfN},
		{"4294967296/4294967296", 0, 0, "K and N must be at most 4294967295"},
		{"1/99999999999999999999999", 0, 0, "K and N must be at most 4294967295"},
	};
	for (const ShardText &given : cases) {
		Shard shard;
		std::string reason;
		const bool read = Scan::parseShard(given.text, shard, reason);
		EXPECT_EQ(given.index != 0, read) << "'" << given.text << "'";
		if (given.index != 0) {
			EXPECT_EQ(given.index, shard.index) << given.text;
			EXPECT_EQ(given.count, shard.count) << given.text;
		} else {
			EXPECT_EQ(given.reason, reason) << "'" << given.text << "'";
		}
	}
}

struct HashVector {
	const char *key;
	uint64_t hash;
	// The shard of the key for N = 2, 3, 4 and 7.
	unsigned shards[4];
};

// Worked out apart from this code, from the definition docs/SCALING.md gives.
const HashVector kVectors[] = {
	{"", 0xefd01f60ba992926u, {1, 3, 3, 2}},
	{"a", 0x82a2a958a9bece5bu, {2, 3, 4, 2}},
	{"shelf00", 0xdc94e9eb5897ede7u, {2, 2, 4, 7}},
	{"shelf00/game0000", 0xd55eaa1cbc1abd93u, {2, 3, 4, 1}},
	{"x.zip//sky", 0x03eb4aa42b3f5b32u, {1, 1, 3, 4}},
};

TEST(ShardTest, TheHashAndTheShardsOfKnownKeys) {
	const unsigned counts[] = {2, 3, 4, 7};
	for (const HashVector &vector : kVectors) {
		EXPECT_EQ(vector.hash, Scan::shardHash(vector.key)) << "'" << vector.key << "'";
		for (size_t i = 0; i < 4; ++i) {
			for (unsigned index = 1; index <= counts[i]; ++index) {
				EXPECT_EQ(index == vector.shards[i], (Shard{index, counts[i]}.holds(vector.key)))
					<< "'" << vector.key << "' in " << index << "/" << counts[i];
			}
		}
	}
}

struct KeyCase {
	const char *location;
	int depth;
	bool severalPaths;
	const char *key;
};

TEST(ShardTest, ADirectoryIsPlacedByItsPathBelowThePathGiven) {
	const KeyCase cases[] = {
		{"/c/games", 0, false, ""},
		{"/", 0, false, ""},
		{"/c/games/shelf/game", 2, false, "shelf/game"},
		{"/mnt/other/place/shelf/game", 2, false, "shelf/game"},
		{"/c/games/x.zip//", 1, false, "x.zip//"},
		{"/c/games/x.zip//sky", 2, false, "x.zip//sky"},
		{"/c/games/all.zip//in.zip//sky", 3, false, "all.zip//in.zip//sky"},
		{"/c/sky.zip//", 0, false, ""},
		{"/c/sky.zip//data", 1, false, "data"},
		{"/c/games", 0, true, "games"},
		{"/c/games/shelf", 1, true, "games/shelf"},
		{"/c/sky.zip//", 0, true, "sky.zip//"},
		{"/c/sky.zip//data", 1, true, "sky.zip//data"},
	};
	for (const KeyCase &given : cases)
		EXPECT_EQ(given.key, Scan::shardKey(given.location, given.depth, given.severalPaths)) << given.location;
}

// Relative paths shaped like those of a large collection: shelves of a
// hundred games each, numbered across the shelves.
std::vector<std::string> collectionPaths(int shelves, int shelfDigits, int gameDigits) {
	std::vector<std::string> paths;
	char path[64];
	for (int shelf = 0; shelf < shelves; ++shelf) {
		for (int game = 0; game < 100; ++game) {
			std::snprintf(path, sizeof path, "shelf%0*d/game%0*d", shelfDigits, shelf, gameDigits, shelf * 100 + game);
			paths.push_back(path);
		}
	}
	return paths;
}

// A placement at random leaves each shard's size a binomial draw, whose
// spread shrinks with the collection: 3 % of the mean is about 1 standard
// deviation for 7 shards of 6,000 directories, 4 for 100,000. So the bound
// is 4 standard deviations, which a uniform placement passes in all but a
// few runs in ten thousand and a skewed one fails, and on a collection of
// 100,000 directories 3 % of the mean.
TEST(ShardTest, CollectionsSpreadEvenlyAndEveryDirectoryLiesInOneShard) {
	struct Spread {
		int shelves, shelfDigits, gameDigits;
	};
	for (const Spread &spread : {Spread{60, 2, 4}, Spread{100, 2, 4}, Spread{1000, 3, 5}}) {
		const std::vector<std::string> paths = collectionPaths(spread.shelves, spread.shelfDigits, spread.gameDigits);
		for (unsigned count : {4u, 7u}) {
			std::vector<size_t> sizes(count);
			for (const std::string &path : paths) {
				unsigned holders = 0;
				for (unsigned index = 1; index <= count; ++index) {
					if (Shard{index, count}.holds(path)) {
						++sizes[index - 1];
						++holders;
					}
				}
				ASSERT_EQ(1u, holders) << path << " in " << count << " shards";
			}
			const double mean = double(paths.size()) / count;
			const double deviation = std::sqrt(mean * (1 - 1.0 / count));
			for (unsigned index = 1; index <= count; ++index) {
				EXPECT_LE(std::abs(double(sizes[index - 1]) - mean), 4 * deviation)
					<< "shard " << index << "/" << count << " of " << paths.size() << ": " << sizes[index - 1];
			}
			if (paths.size() >= 100000) {
				for (size_t size : sizes)
					EXPECT_LE(std::abs(double(size) - mean), 0.03 * mean) << paths.size() << " in " << count;
			}
		}
	}
}

} // namespace
