/*
 * Gives the scanning commands their cache options and the cache object those lead to. A command
 * registers the options with addCacheOptions, obtains the cache from openResultCache after
 * parsing, and hands it to finishResultCache once the scan is done. Null means no cache and is
 * accepted at the end, and problems are printed as warnings instead of being returned as errors.
 */
#include "tools/tarvex-detect/cache-options.h"

#include "scan/run-key.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>

namespace TarvexDetect {

namespace {

// 1 TiB; in bytes this is 2^40, far inside the int64_t that openResultCache converts to.
const double kMaxLimitMiB = 1024 * 1024;

std::string checkLimit(const std::string &text) {
	char *end = nullptr;
	const double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
	// The empty test comes first because `end` is still null then. strtod stops at the first
	// character it cannot use, so "12x" is refused, while "1.5" passes and later becomes 1572864
	// bytes.
	if (text.empty() || *end != '\0' || !std::isfinite(value) || value < 1 || value > kMaxLimitMiB)
		return "MIB must be a number from 1 to " + std::to_string(static_cast<long long>(kMaxLimitMiB));
	return std::string();
}

void warn(const std::string &text) {
	std::cerr << "tarvex-detect: warning: " << text << '\n';
}

} // namespace

void addCacheOptions(CLI::App &command, CacheOptions &options) {
	CLI::Option *off = command.add_flag("--no-cache", options.off,
	                                    "Neither read nor write the result cache: examine every\n"
	                                    "directory");
	command.add_option("--cache", options.file,
	                   "Keep results in this file instead of\n"
	                   "$XDG_CACHE_HOME/tarvex/scan-cache.sqlite (default\n"
	                   "~/.cache/tarvex/scan-cache.sqlite)")
		->type_name("FILE")
		->excludes(off);
	command.add_option("--cache-limit", options.limitMiB,
	                   "Keep the cache file under this many MiB (default 256),\n"
	                   "dropping the results written longest ago first")
		->type_name("MIB")
		->check(checkLimit)
		->excludes(off);
}

std::unique_ptr<Scan::ResultCache> openResultCache(const GlobalOptions &global, const CacheOptions &options,
                                                   const Scan::ModuleList &modules) {
	if (options.off || global.debugLevel || !global.debugFlags.empty())
		return nullptr;
	const std::string file = options.file.empty() ? Scan::defaultCacheFile() : options.file;
	if (file.empty())
		return nullptr;
	std::string warning;
	const int64_t limit = static_cast<int64_t>(options.limitMiB * 1024 * 1024);
	std::unique_ptr<Scan::ResultStore> store = Scan::ResultStore::open(file, Scan::runKey(modules), limit, warning);
	if (!warning.empty())
		warn(warning);
	return store ? std::make_unique<Scan::ResultCache>(std::move(store)) : nullptr;
}

void finishResultCache(Scan::ResultCache *cache) {
	if (!cache)
		return;
	cache->finish();
	// Taken after finish, so that warnings raised while writing out are printed too.
	for (const std::string &warning : cache->takeWarnings())
		warn(warning);
}

} // namespace TarvexDetect
