// Digests and leading bytes of files as the table matcher and the readers
// of headers ask for them: a series of asks over several files, answered
// inside a detection scope, by a digest cache of a small bound installed on
// its own, and with no cache at all.
//
// Input: a mode byte (bit 0: a detection scope, else a cache of its own
// whose bound of held bytes is the next 16-bit number times 64; bit 1:
// lengths watched before the first ask), a file count (more files than the
// cache keeps open, so that files are closed and opened again), then per file
// a size class byte, a size and a content seed; then asks of three bytes and
// a length: the file (one past the last is a missing file, the next the
// directory itself), digest or leading bytes, the length's class.
//
// Properties: every answer equals what a direct MD5 of the same leading bytes
// gives, with the file's size; leading bytes are the file's first bytes; a
// missing file and a directory have no answer. The asks go again to the same
// cache (answers remembered) and then with no cache, each answer the same.

#include "common/detection-scope.h"
#include "common/file-digests.h"
#include "common/fs-cache.h"
#include "common/md5.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace FuzzSupport;

namespace {

void require(bool property) {
	if (!property)
		std::abort();
}

const uint32_t kChunk = 64 * 1024;

// A file layer cache that holds nothing but its digests, for a bound the
// detection scope does not choose.
class DigestsOnly final : public Common::FSCache {
public:
	explicit DigestsOnly(size_t maxHeldBytes) : _digests(maxHeldBytes) {}
	const Common::FSList *findListing(const Common::String &, bool &) const override { return nullptr; }
	void storeListing(const Common::String &, bool, Common::FSList) override {}
	Common::FileDigestCache &digests() override { return _digests; }
	bool firstFailureOf(const Common::String &) override { return true; }

private:
	Common::FileDigestCache _digests;
};

class Installed {
public:
	explicit Installed(Common::FSCache *cache) { Common::installFSCache(cache); }
	~Installed() { Common::installFSCache(nullptr); }
	Installed(const Installed &) = delete;
	Installed &operator=(const Installed &) = delete;
};

// Sizes near the bounds that matter: the read chunk and the leading bytes
// held, which are both 64 KiB.
uint32_t sizeOf(uint8_t sizeClass, uint16_t value) {
	switch (sizeClass % 4) {
	case 0:
		return value % 300;
	case 1:
		return kChunk - 8 + value % 16;
	case 2:
		return 2 * kChunk - 8 + value % 16;
	default:
		return value * 3u % (3 * kChunk);
	}
}

uint32_t lengthOf(uint8_t lengthClass, uint32_t value, uint32_t fileSize) {
	switch (lengthClass % 6) {
	case 0:
		return 0;
	case 1:
		return 1 + value % 300;
	case 2:
		return kChunk - 2 + value % 4;
	case 3:
		return fileSize ? fileSize - value % std::min<uint32_t>(fileSize, 3) : 0;
	case 4:
		return fileSize + 1 + value % 3;
	default:
		return value;
	}
}

std::string contentOf(uint32_t size, uint8_t seed) {
	std::string bytes(size, '\0');
	uint32_t state = seed * 2654435761u + 1;
	for (uint32_t i = 0; i < size; ++i) {
		state = state * 1103515245u + 12345u;
		bytes[i] = static_cast<char>(state >> 24);
	}
	return bytes;
}

struct Ask {
	size_t file;
	bool leading;
	uint32_t length;
};

struct Answer {
	bool found = false;
	int64_t size = -1;
	std::string md5;
	std::vector<uint8_t> bytes;

	bool operator==(const Answer &other) const {
		return found == other.found && size == other.size && md5 == other.md5 && bytes == other.bytes;
	}
};

// The answer the file's bytes give: none for the missing file and the directory.
Answer expected(const std::vector<std::string> &files, const Ask &ask) {
	Answer answer;
	if (ask.file >= files.size())
		return answer;
	const std::string &bytes = files[ask.file];
	answer.found = true;
	answer.size = static_cast<int64_t>(bytes.size());
	if (ask.leading) {
		const size_t count = std::min<size_t>({ask.length, Common::kMaxLeadingBytes, bytes.size()});
		answer.bytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
	} else {
		const size_t count = ask.length == 0 ? bytes.size() : std::min<size_t>(ask.length, bytes.size());
		answer.md5 = Common::computeMD5AsString(bytes.data(), count).std();
	}
	return answer;
}

std::string nameOf(size_t file) {
	return "file" + std::to_string(file);
}

// The node an ask names: from the directory's listing inside a scope, as
// the modules get them, else by its path.
Common::FSNode nodeOf(const Ask &ask, size_t files, const Common::FSList *listing) {
	if (ask.file == files + 1)
		return Scratch::rootNode();
	const std::string name = nameOf(ask.file);
	if (listing) {
		for (const Common::FSNode &node : *listing)
			if (node.getName() == name.c_str())
				return node;
	}
	return Scratch::node(name);
}

Answer answerOf(const Ask &ask, const Common::FSNode &node) {
	Answer answer;
	if (ask.leading) {
		answer.found = Common::readLeadingBytes(node, ask.length, answer.bytes, answer.size);
	} else {
		Common::String md5;
		answer.found = Common::computeFileDigest(node, ask.length, answer.size, md5);
		answer.md5 = md5.std();
	}
	return answer;
}

void askAll(const std::vector<Ask> &asks, const std::vector<std::string> &files, bool listed) {
	Common::FSList listing;
	if (listed)
		Scratch::rootNode().getChildren(listing, Common::FSNode::kListAll);
	for (const Ask &ask : asks)
		require(answerOf(ask, nodeOf(ask, files.size(), listed ? &listing : nullptr)) == expected(files, ask));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	const uint8_t mode = cursor.byte();
	const size_t heldBound = size_t(cursor.u16()) * 64;
	const size_t fileCount = 1 + cursor.byte() % 12;

	Scratch::clear();
	std::vector<std::string> files;
	for (size_t i = 0; i < fileCount; ++i) {
		const uint8_t sizeClass = cursor.byte();
		const uint16_t sizeValue = cursor.u16();
		files.push_back(contentOf(sizeOf(sizeClass, sizeValue), cursor.byte()));
		Scratch::write(nameOf(i), reinterpret_cast<const uint8_t *>(files.back().data()), files.back().size());
	}
	std::vector<Ask> asks;
	while (cursor.restSize() && asks.size() < 64) {
		Ask ask;
		ask.file = cursor.byte() % (fileCount + 2);
		ask.leading = cursor.byte() & 1;
		const uint8_t lengthClass = cursor.byte();
		const uint32_t fileSize = ask.file < fileCount ? static_cast<uint32_t>(files[ask.file].size()) : 0;
		ask.length = lengthOf(lengthClass, cursor.u32(), fileSize);
		asks.push_back(ask);
	}

	guarded([&] {
		if (mode & 1) {
			Common::DetectionScope scope;
			if (mode & 2)
				scope.digests().watchLengths({0, 1, kChunk - 1, kChunk, kChunk + 1});
			askAll(asks, files, true);
			askAll(asks, files, true);
		} else {
			DigestsOnly cache(heldBound);
			Installed installed(&cache);
			if (mode & 2)
				cache.digests().watchLengths({0, 1, kChunk - 1, kChunk, kChunk + 1});
			askAll(asks, files, false);
			askAll(asks, files, false);
		}
		askAll(asks, files, false);
	});
	return 0;
}
