/*
 * Keeps the file maps composed during one detection scope, so that requests with the same listing
 * and key share a map. cachedFileMap looks up the listing in the scope's index, then the key among
 * that listing's maps, and composes a map only when none is found. Keys are compared by address
 * there, so they must come from FileMapKey::interned. Without a current scope nothing is kept and
 * the caller's own map is filled. extrasSlotOf goes the other way, from a map's address to its
 * record.
 */
#include "engines/file-map-cache.h"

#include "common/detection-scope.h"

#include <deque>
#include <memory>

FileMapKey::FileMapKey(int scanDepth, const char *const *globList, bool relative)
	: depth(scanDepth > 0 ? scanDepth : 1), relativePaths(relative) {
	if (depth > 1 && globList) {
		for (const char *const *glob = globList; *glob; ++glob)
			globs.emplace_back(*glob);
	}
	// Without patterns no subdirectory can be picked, so such keys are made alike: a depth of 3
	// with a null list becomes depth 1 with relativePaths false.
	if (globs.empty()) {
		depth = 1;
		relativePaths = false;
	}
}

bool FileMapKey::operator==(const FileMapKey &other) const {
	return depth == other.depth && relativePaths == other.relativePaths && globs == other.globs;
}

const FileMapKey &FileMapKey::interned(const FileMapKey &key) {
	// Never destroyed: modules keep references to their keys.
	static std::deque<FileMapKey> *keys = new std::deque<FileMapKey>();
	for (const FileMapKey &known : *keys) {
		if (known == key)
			return known;
	}
	// Appending to a deque leaves references to its elements valid, so keys returned earlier stay
	// good; a vector could move them.
	keys->push_back(key);
	return keys->back();
}

namespace {

// The paths are compared from the last: listings of different directories
// differ there first.
bool sameListing(const Common::FSList &a, const Common::FSList &b) {
	if (a.size() != b.size())
		return false;
	for (uint32_t i = a.size(); i > 0; --i) {
		if (a[i - 1].getPath() != b[i - 1].getPath())
			return false;
	}
	return true;
}

// A map of the scope, with what modules derived from it.
struct MapRecord {
	FileNodeMap map;
	std::unique_ptr<FileMapExtras> extras;
};

// The file maps built in one detection scope, grouped by the listing they
// were built from, so that each listing is kept (and compared) once. A key
// whose patterns pick no subdirectory of the listing stands for the flat map.
class FileMapIndex : public Common::ScopeCache {
public:
	struct Entry {
		const FileMapKey *key; // interned
		// Shared because the flat key and keys that pick no subdirectory can hold the same record.
		std::shared_ptr<MapRecord> record;
	};
	struct Listing {
		Common::FSList entries;
		std::vector<Entry> maps;
		bool subdirectoriesFound = false;
		// These are pointers into the list above, which therefore must not change once they are
		// collected.
		Subdirectories subdirectories; // of `entries`

		MapRecord *find(const FileMapKey &key) const {
			for (const Entry &entry : maps) {
				if (entry.key == &key)
					return entry.record.get();
			}
			return nullptr;
		}
	};

	Listing &listingOf(const Common::FSList &listing) {
		// Every module of a directory asks with the listing of the last one.
		if (!_listings.empty() && sameListing(_listings.back()->entries, listing))
			return *_listings.back();
		for (const std::unique_ptr<Listing> &known : _listings) {
			if (sameListing(known->entries, listing))
				return *known;
		}
		_listings.push_back(std::make_unique<Listing>());
		_listings.back()->entries = listing;
		return *_listings.back();
	}

	// The match is by address, so a copy of a cached map, or a map filled outside the index, gives
	// null.
	MapRecord *recordOf(const FileNodeMap &files) const {
		for (const std::unique_ptr<Listing> &known : _listings) {
			for (const Entry &entry : known->maps) {
				if (&entry.record->map == &files)
					return entry.record.get();
			}
		}
		return nullptr;
	}

private:
	// Held by pointer, so that a Listing handed out by reference stays in place when the vector
	// grows.
	std::vector<std::unique_ptr<Listing>> _listings;
};

// Only the address matters: it identifies this cache among those of the scope.
const char kFileMapIndexTag = 0;

FileMapIndex *fileMapIndexOf(Common::DetectionScope *scope) {
	if (!scope)
		return nullptr;
	if (Common::ScopeCache *cache = scope->findCache(&kFileMapIndexTag))
		return static_cast<FileMapIndex *>(cache);
	return static_cast<FileMapIndex *>(&scope->storeCache(&kFileMapIndexTag, std::make_unique<FileMapIndex>()));
}

MapRecord &composedRecord(FileMapIndex::Listing &listing, const FileMapKey &key,
                          const std::function<void(FileNodeMap &, const FileMapKey &)> &compose) {
	if (MapRecord *known = listing.find(key))
		return *known;
	// The record joins the listing only after compose returns, so an exception from compose leaves
	// no half-filled map behind. The entry keeps the address of the key, which must outlive it.
	auto record = std::make_shared<MapRecord>();
	compose(record->map, key);
	listing.maps.push_back(FileMapIndex::Entry{&key, record});
	return *record;
}

Subdirectories subdirectoriesOf(const Common::FSList &listing) {
	Subdirectories found;
	for (const Common::FSNode &node : listing) {
		if (node.isDirectory())
			found.push_back(&node);
	}
	return found;
}

const Subdirectories &subdirectoriesOf(FileMapIndex::Listing &listing) {
	if (!listing.subdirectoriesFound) {
		listing.subdirectories = subdirectoriesOf(listing.entries);
		listing.subdirectoriesFound = true;
	}
	return listing.subdirectories;
}

} // namespace

const FileNodeMap &cachedFileMap(const Common::FSList &listing, const FileMapKey &key,
                                 const std::function<bool(const Subdirectories &)> &descends,
                                 const std::function<void(FileNodeMap &, const FileMapKey &)> &compose, FileNodeMap &own) {
	static const FileMapKey &flat = FileMapKey::interned(FileMapKey::flat());
	const auto picksOne = [&](const Subdirectories &subdirectories) {
		return !subdirectories.empty() && descends(subdirectories);
	};
	FileMapIndex *index = fileMapIndexOf(Common::DetectionScope::current());
	if (!index) {
		// The condition is the whole `||` expression: the key is used when it is the flat one or
		// picks a subdirectory, and flat otherwise.
		compose(own, &key == &flat || picksOne(subdirectoriesOf(listing)) ? key : flat);
		return own;
	}
	FileMapIndex::Listing &known = index->listingOf(listing);
	if (MapRecord *record = known.find(key))
		return record->map;
	if (&key == &flat || picksOne(subdirectoriesOf(known)))
		return composedRecord(known, key, compose).map;
	MapRecord &shared = composedRecord(known, flat, compose);
	// Finds the entry that owns the shared record, to file the same record under this key too; the
	// next request then ends at find. The loop must stop right after push_back, which may move the
	// entries it is walking.
	for (const FileMapIndex::Entry &entry : known.maps) {
		if (&entry.record->map == &shared.map) {
			known.maps.push_back(FileMapIndex::Entry{&key, entry.record});
			break;
		}
	}
	return shared.map;
}

FileMapExtras::~FileMapExtras() = default;

// Hands out the address of the record's own slot, so what a caller stores there is released with
// the record. It is null outside a scope or for a map the index does not hold.
std::unique_ptr<FileMapExtras> *extrasSlotOf(const FileNodeMap &files) {
	FileMapIndex *index = fileMapIndexOf(Common::DetectionScope::current());
	MapRecord *record = index ? index->recordOf(files) : nullptr;
	return record ? &record->extras : nullptr;
}
