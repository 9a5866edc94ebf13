#ifndef COMMON_DETECTION_SCOPE_H
#define COMMON_DETECTION_SCOPE_H

// The scope of one directory's detection. A host opens one around the calls
// of all detection modules for one directory (listing that directory
// included); while it is open, on the thread that opened it:
//   - every directory is read from the file system at most once: later
//     listings of it (whichever module asks, whatever the list mode) and
//     FSNode::getChild of a name in it come from the first reading;
//   - the table matcher builds one file map per listing and per search
//     setting, shared by all modules with the same settings;
//   - a file's size and leading-bytes digests are computed once, all the
//     digest lengths asked of one file from a single read pass;
//   - a file that cannot be read is warned of once, whoever tried to read it;
//   - each file is opened once, whoever reads it, and files and entries of a
//     listed directory are reached relative to the directory's descriptor,
//     which the scope keeps (common/descriptor-cache.h: a bounded number of
//     each, the oldest let go first);
//   - an entry of a listing is examined (stat) once, at the first question
//     its listing cannot answer from the directory's reading alone.
// The file layer sees the scope through the cache it installs
// (common/fs-cache.h).
// Everything is dropped when the scope ends, so nothing seen in one
// directory's detection survives into the next, and a file changed between
// two scopes is seen afresh. Without an open scope every call goes to the
// file system as it comes. A scope opened while another is open on the
// thread joins it: both name the outer scope's caches, which end with the
// outer scope.
//
// The caches assume that the directory does not change while it is examined:
// detection writes nothing, and what a listing saw is what the scope answers.

#include "common/array.h"
#include "common/descriptor-cache.h"
#include "common/fs-cache.h"
#include "common/fs.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Common {

// A cache that another layer keeps in the scope and that ends with it.
class TARVEX_API ScopeCache {
public:
	virtual ~ScopeCache() = default;
};

class TARVEX_API DetectionScope final : public FSCache {
public:
	DetectionScope();
	~DetectionScope();
	DetectionScope(const DetectionScope &) = delete;
	DetectionScope &operator=(const DetectionScope &) = delete;

	// The outermost scope open on this thread, or null.
	static DetectionScope *current();

	// A directory's entries as first read in this scope (every entry, sorted,
	// each with what its reading saw), or null when it has not been read yet.
	// `readable` tells whether that reading succeeded.
	const FSList *findListing(const String &path, bool &readable) const override;
	void storeListing(const String &path, bool readable, FSList entries) override;

	FileDigestCache &digests() override { return *owner()._digests; }

	// True the first time it is asked about `path` in this scope: whether a
	// failure to read that file is still to be warned of.
	bool firstFailureOf(const String &path) override;

	DescriptorCache *descriptors() override { return owner()._descriptors.get(); }

	// The cache another layer keeps under `tag` (the address of an object of
	// its own), or null.
	ScopeCache *findCache(const void *tag) const;
	ScopeCache &storeCache(const void *tag, std::unique_ptr<ScopeCache> cache);

private:
	struct Listing {
		bool readable;
		FSList entries;
	};

	DetectionScope &owner() { return _outer ? *_outer : *this; }

	// The scope this one joined, or null when it is the outermost.
	DetectionScope *_outer;
	std::unordered_map<std::string, Listing> _listings;
	std::unordered_set<std::string> _failedFiles;
	std::unique_ptr<FileDigestCache> _digests;
	std::unique_ptr<DescriptorCache> _descriptors;
	std::vector<std::pair<const void *, std::unique_ptr<ScopeCache>>> _caches;
};

} // namespace Common

#endif
