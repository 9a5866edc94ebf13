/*
 * Keeps one cache pointer per thread and consults it to silence repeated read warnings.
 */
#include "common/fs-cache.h"

#include "common/textconsole.h"

namespace Common {

namespace {
thread_local FSCache *t_installed = nullptr;
}

FSCache *installedFSCache() {
	return t_installed;
}

void installFSCache(FSCache *cache) {
	t_installed = cache;
}

void warnUnreadableFile(const Path &path, const String &reason) {
	FSCache *cache = installedFSCache();
	// Asking uses up the path's first failure, so ask only when about to warn.
	if (cache && !cache->firstFailureOf(path.toString()))
		return;
	warning("cannot read '%s': %s", path.baseName().c_str(), reason.c_str());
}

} // namespace Common
