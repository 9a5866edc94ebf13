#ifndef TOOLS_TARVEX_DETECT_CACHE_OPTIONS_H
#define TOOLS_TARVEX_DETECT_CACHE_OPTIONS_H

// The result cache of the commands that scan (scan, add, report): on by
// default, in $XDG_CACHE_HOME/tarvex/ (scan/result-store.h); --cache FILE
// names another file, --no-cache neither reads nor writes one. A run with
// debug output does not use it, so that every module runs and says what it
// does.

#include "scan/modules.h"
#include "scan/result-cache.h"
#include "tools/tarvex-detect/global-options.h"

#include <memory>
#include <string>

namespace CLI {
class App;
}

namespace TarvexDetect {

struct CacheOptions {
	bool off = false;    // --no-cache
	std::string file;    // --cache FILE
	double limitMiB = 256; // --cache-limit MIB
};

void addCacheOptions(CLI::App &command, CacheOptions &options);

// The cache a scan with these modules uses, or null: off, no place for it
// (neither XDG_CACHE_HOME nor HOME gives one), debug output on, or it
// cannot be used, which one warning on standard error says.
std::unique_ptr<Scan::ResultCache> openResultCache(const GlobalOptions &global, const CacheOptions &options,
                                                   const Scan::ModuleList &modules);

// Writes out what the cache holds, with the run's figures, and prints its
// warnings. Nothing for a null cache.
void finishResultCache(Scan::ResultCache *cache);

} // namespace TarvexDetect

#endif
