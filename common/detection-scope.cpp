/*
 * Gives the first scope opened on a thread all the caches and installs it as the file layer's
 * cache. t_current is set only by that scope, so a nested one finds the outermost directly and
 * forwards its calls there in one step.
 */
#include "common/detection-scope.h"

#include "common/file-digests.h"

namespace Common {

namespace {
thread_local DetectionScope *t_current = nullptr;
}

DetectionScope::DetectionScope() : _outer(t_current) {
	if (!_outer) {
		_digests.reset(new FileDigestCache());
		_descriptors.reset(new DescriptorCache());
		t_current = this;
		installFSCache(this);
	}
}

// Scopes end in the reverse order of their opening (they live on the stack),
// so the outermost ends last.
DetectionScope::~DetectionScope() {
	// This runs before the members are destroyed, so the file layer lets go of the scope while its
	// caches still exist.
	if (!_outer) {
		installFSCache(nullptr);
		t_current = nullptr;
	}
}

DetectionScope *DetectionScope::current() {
	return t_current;
}

const FSList *DetectionScope::findListing(const String &path, bool &readable) const {
	if (_outer)
		return _outer->findListing(path, readable);
	auto it = _listings.find(path.std());
	if (it == _listings.end())
		return nullptr;
	// Set only when a listing is found; on null the caller's value is untouched.
	readable = it->second.readable;
	return &it->second.entries;
}

void DetectionScope::storeListing(const String &path, bool readable, FSList entries) {
	if (_outer)
		return _outer->storeListing(path, readable, std::move(entries));
	_listings[path.std()] = Listing{readable, std::move(entries)};
}

bool DetectionScope::firstFailureOf(const String &path) {
	// Asking also records the path, so a second call for it gives false.
	return owner()._failedFiles.insert(path.std()).second;
}

ScopeCache *DetectionScope::findCache(const void *tag) const {
	if (_outer)
		return _outer->findCache(tag);
	for (const auto &entry : _caches) {
		if (entry.first == tag)
			return entry.second.get();
	}
	return nullptr;
}

ScopeCache &DetectionScope::storeCache(const void *tag, std::unique_ptr<ScopeCache> cache) {
	if (_outer)
		return _outer->storeCache(tag, std::move(cache));
	_caches.emplace_back(tag, std::move(cache));
	// The reference survives growth of the vector, which moves only the unique_ptr.
	return *_caches.back().second;
}

} // namespace Common
