#ifndef TEST_COMMON_FILE_ACCESS_LOG_H
#define TEST_COMMON_FILE_ACCESS_LOG_H

// What the host's file layer did while the log was installed, path by path:
// listings, stats of paths and of listed entries, streams and descriptors
// opened, and the digest code's opens and byte ranges.

#include "common/fs-observer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class FileAccessLog : public Common::FSObserver {
public:
	void listed(const Common::String &path) override { ++listings[path.std()]; }
	void statted(const Common::String &path) override { ++stats[path.std()]; }
	void entryExamined(const Common::String &path) override { ++examined[path.std()]; }
	void opened(const Common::String &path) override { ++opens[path.std()]; }
	void descriptorOpened(const Common::String &path) override { ++descriptors[path.std()]; }
	void digestOpened(const Common::String &path) override { ++digestOpens[path.std()]; }
	void digestRead(const Common::String &path, int64_t offset, uint32_t length) override {
		if (length)
			digestReads[path.std()].emplace_back(offset, offset + length);
	}

	// The bytes of the file the digest code read, counted as often as read.
	int64_t bytesRead(const std::string &path) const {
		int64_t total = 0;
		if (auto it = digestReads.find(path); it != digestReads.end()) {
			for (const auto &range : it->second)
				total += range.second - range.first;
		}
		return total;
	}

	// Whether the digest code read some byte of the file twice.
	bool readTwice(const std::string &path) const {
		auto it = digestReads.find(path);
		if (it == digestReads.end())
			return false;
		std::vector<std::pair<int64_t, int64_t>> ranges = it->second;
		std::sort(ranges.begin(), ranges.end());
		for (size_t i = 1; i < ranges.size(); ++i) {
			if (ranges[i].first < ranges[i - 1].second)
				return true;
		}
		return false;
	}

	std::map<std::string, int> listings, stats, examined, opens, descriptors, digestOpens;
	std::map<std::string, std::vector<std::pair<int64_t, int64_t>>> digestReads;
};

#endif
