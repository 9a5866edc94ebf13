#ifndef SCAN_SHARD_H
#define SCAN_SHARD_H

// One of N parts of a scan, so that N runs (on as many machines, which may
// mount the collection at different places) split one collection between
// them: each examines the directories of its part and only walks through the
// others. Which part a directory falls in depends on its location relative to
// the path given and on nothing else, so it is the same on every machine and
// in every run.
//
// The hash: FNV-1a 64 over the key's bytes (offset basis 0xcbf29ce484222325,
// prime 0x100000001b3), then the 64-bit finalizer of MurmurHash3 (h ^= h >> 33,
// h *= 0xff51afd7ed558ccd, h ^= h >> 33, h *= 0xc4ceb9fe1a85ec53, h ^= h >> 33);
// the key lies in part (h % N) + 1. The finalizer spreads the low bits, which
// FNV-1a alone leaves tied to the last bytes of the key.

#include <cstdint>
#include <string>
#include <string_view>

namespace Scan {

struct Shard {
	unsigned index = 1; // K, 1..count
	unsigned count = 1; // N; 1: no sharding

	bool holds(std::string_view key) const;
};

// The hash a key is placed by.
uint64_t shardHash(std::string_view key);

// "K/N", as test runners spell it; false with the reason ("K must be from 1
// to N", "N must be 1 or more", ...).
bool parseShard(const std::string &text, Shard &shard, std::string &reason);

// The last `count` components of `location`, an archive's "//" counting as
// one separator ("x.zip//sky" for "/c/x.zip//sky" and 2; "x.zip//" for an
// archive's top and 1; "" for 0). The walk follows no links, so for a
// directory `count` levels below a path given this is its path below it.
std::string lastComponents(const std::string &location, int count);

// What a directory is placed by: its location below the path given, `depth`
// levels above it ("" for the path given itself; "shelf/game", and below an
// archive "x.zip//sky"). With several paths given, the path given's last
// component comes first ("name", "name/shelf/game"), so that those paths
// spread over the parts too.
std::string shardKey(const std::string &location, int depth, bool severalPaths);

} // namespace Scan

#endif
