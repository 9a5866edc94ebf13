/*
 * Decides which part of a split scan a directory belongs to. shardKey cuts a location to its last
 * components, Shard::holds hashes that key and compares the remainder with its own index, and
 * parseShard fills a Shard from text. No state is kept between calls.
 */
#include "scan/shard.h"

#include <limits>
#include <optional>

namespace Scan {

uint64_t shardHash(std::string_view key) {
	uint64_t hash = 0xcbf29ce484222325u;
	for (char byte : key) {
		// Without the cast, bytes from 0x80 up would be sign-extended where char is signed and
		// give another hash there.
		hash ^= static_cast<unsigned char>(byte);
		hash *= 0x100000001b3u;
	}
	hash ^= hash >> 33;
	hash *= 0xff51afd7ed558ccdu;
	hash ^= hash >> 33;
	hash *= 0xc4ceb9fe1a85ec53u;
	hash ^= hash >> 33;
	return hash;
}

bool Shard::holds(std::string_view key) const {
	// The remainder starts at 0 and index at 1: with count 4, remainder 1 belongs to index 2.
	// Testing count first also avoids dividing by zero.
	return count <= 1 || shardHash(key) % count + 1 == index;
}

namespace {

const char kNotKOfN[] = "K/N must be two whole numbers, such as 2/4";

// Digits only: no sign, no blanks. Nothing when `text` is no such number;
// a number past what a part can be is kept past it, so that the reason can
// say so.
std::optional<uint64_t> digits(std::string_view text) {
	if (text.empty())
		return std::nullopt;
	uint64_t value = 0;
	for (char c : text) {
		if (c < '0' || c > '9')
			return std::nullopt;
		// Growth stops past the largest unsigned, so the value cannot wrap; later characters are
		// still checked.
		if (value <= std::numeric_limits<unsigned>::max())
			value = value * 10 + static_cast<uint64_t>(c - '0');
	}
	return value;
}

} // namespace

bool parseShard(const std::string &text, Shard &shard, std::string &reason) {
	const size_t slash = text.find('/');
	if (slash == std::string::npos) {
		reason = kNotKOfN;
		return false;
	}
	const std::optional<uint64_t> index = digits(std::string_view(text).substr(0, slash));
	// A second slash lands in this half and fails as a non-digit, as in "1/2/3".
	const std::optional<uint64_t> count = digits(std::string_view(text).substr(slash + 1));
	if (!index || !count) {
		reason = kNotKOfN;
		return false;
	}
	const uint64_t largest = std::numeric_limits<unsigned>::max();
	if (*index > largest || *count > largest) {
		reason = "K and N must be at most " + std::to_string(largest);
		return false;
	}
	if (*count == 0) {
		reason = "N must be 1 or more";
		return false;
	}
	if (*index == 0 || *index > *count) {
		reason = "K must be from 1 to N";
		return false;
	}
	// Written only after every check, so a failure leaves the caller's shard unchanged.
	shard.index = static_cast<unsigned>(*index);
	shard.count = static_cast<unsigned>(*count);
	return true;
}

// A run of slashes (an archive's "//") is one separator.
std::string lastComponents(const std::string &location, int count) {
	size_t begin = location.size();
	for (int level = 0; level < count && begin > 0; ++level) {
		size_t cut = begin;
		while (cut > 0 && location[cut - 1] == '/')
			--cut;
		// With only slashes left, cut - 1 would wrap and search the whole string.
		const size_t slash = cut == 0 ? std::string::npos : location.rfind('/', cut - 1);
		begin = slash == std::string::npos ? 0 : slash + 1;
	}
	return location.substr(begin);
}

std::string shardKey(const std::string &location, int depth, bool severalPaths) {
	return lastComponents(location, severalPaths ? depth + 1 : depth);
}

} // namespace Scan
