#include "engines/file-map-cache.h"

#include "common/detection-scope.h"

#include <memory>

FileMapKey::FileMapKey(int scanDepth, const char *const *globList, bool relative)
	: depth(scanDepth > 0 ? scanDepth : 1), relativePaths(relative) {
	if (depth > 1 && globList) {
		for (const char *const *glob = globList; *glob; ++glob)
			globs.emplace_back(*glob);
	}
	if (globs.empty()) {
		depth = 1;
		relativePaths = false;
	}
}

bool FileMapKey::operator==(const FileMapKey &other) const {
	return depth == other.depth && relativePaths == other.relativePaths && globs == other.globs;
}

namespace {

bool sameListing(const Common::FSList &a, const Common::FSList &b) {
	if (a.size() != b.size())
		return false;
	for (uint32_t i = 0; i < a.size(); ++i) {
		if (a[i].getPath() != b[i].getPath())
			return false;
	}
	return true;
}

// The file maps built in one detection scope, grouped by the listing they
// were built from, so that each listing is kept (and compared) once.
class FileMapIndex : public Common::ScopeCache {
public:
	const FileNodeMap *find(const Common::FSList &listing, const FileMapKey &key) const {
		const Listing *known = findListing(listing);
		if (!known)
			return nullptr;
		for (const Entry &entry : known->maps) {
			if (entry.key == key)
				return entry.map.get();
		}
		return nullptr;
	}
	FileNodeMap &add(const Common::FSList &listing, const FileMapKey &key) {
		Listing *known = findListing(listing);
		if (!known) {
			_listings.push_back(std::make_unique<Listing>());
			known = _listings.back().get();
			known->entries = listing;
		}
		known->maps.push_back(Entry{key, std::make_unique<FileNodeMap>()});
		return *known->maps.back().map;
	}

private:
	struct Entry {
		FileMapKey key;
		std::unique_ptr<FileNodeMap> map;
	};
	struct Listing {
		Common::FSList entries;
		std::vector<Entry> maps;
	};

	Listing *findListing(const Common::FSList &listing) const {
		for (const std::unique_ptr<Listing> &known : _listings) {
			if (sameListing(known->entries, listing))
				return known.get();
		}
		return nullptr;
	}

	std::vector<std::unique_ptr<Listing>> _listings;
};

const char kFileMapIndexTag = 0;

FileMapIndex &fileMapIndexOf(Common::DetectionScope &scope) {
	if (Common::ScopeCache *cache = scope.findCache(&kFileMapIndexTag))
		return static_cast<FileMapIndex &>(*cache);
	return static_cast<FileMapIndex &>(scope.storeCache(&kFileMapIndexTag, std::make_unique<FileMapIndex>()));
}

} // namespace

const FileNodeMap &cachedFileMap(const Common::FSList &listing, const FileMapKey &key,
                                 const std::function<void(FileNodeMap &)> &compose, FileNodeMap &own) {
	Common::DetectionScope *scope = Common::DetectionScope::current();
	if (!scope) {
		compose(own);
		return own;
	}
	FileMapIndex &index = fileMapIndexOf(*scope);
	if (const FileNodeMap *shared = index.find(listing, key))
		return *shared;
	FileNodeMap &built = index.add(listing, key);
	compose(built);
	return built;
}
