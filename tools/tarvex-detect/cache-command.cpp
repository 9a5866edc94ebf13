/*
 * Shows what the file of kept scan results holds, empties it, or drops results whose directories
 * are gone. Option values are checked as the command line is parsed; runCache then settles which
 * file is meant and passes it to showCache when no action was given, otherwise to changeCache.
 * Both leave the file work to the Scan functions and print the outcome as JSON or as text. A
 * failure goes to standard error instead, with a non-zero exit status.
 */
#include "tools/tarvex-detect/cache-command.h"

#include "scan/result-store.h"
#include "tools/tarvex-detect/command-support.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/standard-output.h"

#include <CLI/CLI.hpp>

#include <ctime>
#include <iostream>

namespace TarvexDetect {

namespace {

// cache-options.h declares another CacheOptions directly in TarvexDetect. Including it here would
// make the name ambiguous in the kCacheCommand row, which lies outside the unnamed namespace.
struct CacheOptions {
	std::string action; // "", "clear" or "prune"
	std::string file;   // --cache
};

// CLI11 takes an empty result as acceptance and other text as the error to show. An ACTION given
// as "" is refused here, so an empty action in runCache means it was left out.
std::string checkAction(const std::string &action) {
	return action == "clear" || action == "prune" ? std::string() : "must be clear or prune, or left out";
}

// runCache reads an empty file name as "use the default", so without this check `cache clear
// --cache ""` would empty the default cache.
std::string refuseEmptyFile(const std::string &file) {
	return file.empty() ? "an empty path names no file" : std::string();
}

void defineCache(CLI::App &command, CacheOptions &options) {
	command.add_option("ACTION", options.action,
	                   "clear: drop every kept result; prune: drop the results\n"
	                   "of directories that no longer exist; without it, show\n"
	                   "the file")
		->check(checkAction);
	command.add_option("--cache", options.file,
	                   "The cache file (default:\n"
	                   "$XDG_CACHE_HOME/tarvex/scan-cache.sqlite)")
		->type_name("FILE")
		->check(refuseEmptyFile);
}

// "2027-01-01T02:03:04Z".
std::string utcTime(int64_t ns) {
	// Integer division drops the fraction of a second: 1'500'000'000 ns becomes second 1,
	// "1970-01-01T00:00:01Z".
	const std::time_t seconds = static_cast<std::time_t>(ns / 1'000'000'000);
	std::tm parts{};
	// Stays empty when gmtime_r fails, so the result is then an empty string. Nanoseconds in an
	// int64_t reach no further than the year 2262, so the 20 characters and the terminator fit.
	char text[32] = "";
	if (gmtime_r(&seconds, &parts))
		std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &parts);
	return text;
}

// What a problem of the file means for the next scan.
std::string consequenceOf(const std::string &problem) {
	// Matches "damaged" as a prefix only, so details may follow the word. The texts compared here
	// come from Scan::describeCache; one reworded there would fall through to the last answer,
	// "rebuilds it".
	if (problem.rfind("damaged", 0) == 0)
		return "the next scan sets it aside and makes a new one";
	if (problem == "another program's database")
		return "scans leave it alone and run without the cache";
	return "the next scan rebuilds it";
}

// Every key is present even when the file does not exist; "problem" and "lastRun" are null rather
// than left out.
Json factsToJson(const Scan::CacheFacts &facts) {
	Json document{{"file", facts.file},
	              {"exists", facts.exists},
	              {"bytes", facts.bytes},
	              {"entries", facts.entries},
	              {"problem", facts.problem.empty() ? Json() : Json(facts.problem)},
	              {"lastRun", Json()}};
	if (facts.hasLastRun)
		document["lastRun"] = Json{{"examined", facts.lastRun.examined},
		                           {"fromCache", facts.lastRun.fromCache},
		                           {"finished", utcTime(facts.lastRun.finishedAtNs)}};
	return document;
}

// Each early return ends the text at the last thing that can be said: no size for an absent file,
// no entry count for an unusable one. With 120 directories examined and 45 from the cache, the
// last line reads "120 directories, 45 of them from the cache".
std::string factsText(const Scan::CacheFacts &facts) {
	std::string text = "Result cache: " + printable(facts.file) + "\n";
	if (!facts.exists)
		return text + "No such file yet: the first scan that uses the cache makes it.\n";
	text += "Size: " + std::to_string(facts.bytes) + " bytes\n";
	if (!facts.problem.empty())
		return text + "Unusable: " + facts.problem + "; " + consequenceOf(facts.problem) + ".\n";
	text += "Entries: " + std::to_string(facts.entries) + "\n";
	if (!facts.hasLastRun)
		return text + "Last run: none recorded\n";
	return text + "Last run: " + utcTime(facts.lastRun.finishedAtNs) + ", " + std::to_string(facts.lastRun.examined) +
	       " directories, " + std::to_string(facts.lastRun.fromCache) + " of them from the cache\n";
}

// Only a failed describeCache is an error here. An absent file or one with a problem is still
// described, and the exit status is kExitSuccess.
int showCache(const GlobalOptions &global, const std::string &file) {
	Scan::CacheFacts facts;
	std::string error;
	if (!Scan::describeCache(file, facts, error)) {
		std::cerr << "tarvex-detect: cache: " << printable(error) << '\n';
		return kExitWriteError;
	}
	if (global.json)
		printDocument(factsToJson(facts));
	else
		writeStandardOutput(factsText(facts));
	return kExitSuccess;
}

// Expects "clear" or "prune", which checkAction ensures: anything but "clear" would prune.
int changeCache(const GlobalOptions &global, const std::string &action, const std::string &file) {
	uint64_t dropped = 0;
	std::string error;
	const bool clearing = action == "clear";
	const bool changed = clearing ? Scan::clearCache(file, dropped, error) : Scan::pruneCache(file, dropped, error);
	if (!changed) {
		std::cerr << "tarvex-detect: cache " << action << ": " << printable(error) << '\n';
		return kExitWriteError;
	}
	if (global.json) {
		printDocument(Json{{"file", file}, {"dropped", dropped}});
		return kExitSuccess;
	}
	const std::string what = clearing ? " kept results" : " results of directories that no longer exist";
	writeStandardOutput("Result cache: " + printable(file) + "\nDropped " + std::to_string(dropped) + what + ".\n");
	return kExitSuccess;
}

int runCache(const GlobalOptions &global, const CacheOptions &options, const PluginList &) {
	const std::string file = options.file.empty() ? Scan::defaultCacheFile() : options.file;
	// A scan without a default location simply runs uncached, but this command has nothing to work
	// on without a file, so it is a usage error.
	if (file.empty()) {
		std::cerr << "tarvex-detect: cache: neither XDG_CACHE_HOME nor HOME names an absolute directory; give "
		             "--cache FILE\n";
		return kExitUsage;
	}
	return options.action.empty() ? showCache(global, file) : changeCache(global, options.action, file);
}

} // namespace

// A const at namespace scope is internal to its file unless already declared extern, so the
// include of cache-command.h is what makes this row visible to others. The JSON keys in the help
// repeat those of factsToJson and changeCache and have to change with them.
const CommandRow kCacheCommand = {
	"cache", "Show, clear or prune the result cache",
	"scan, add and report keep what they found in each directory, with what its\n"
	"examination looked at (each directory listed and each file read, with their\n"
	"sizes and times) and the files' digests, in a result cache: an SQLite file,\n"
	"$XDG_CACHE_HOME/tarvex/scan-cache.sqlite ($HOME/.cache/tarvex/scan-cache.sqlite\n"
	"without XDG_CACHE_HOME). A directory where nothing it looked at changed is then\n"
	"not examined again, and its output is the same as an examination's would be.\n"
	"Those commands take --cache FILE to use another file and --no-cache to use none.\n"
	"\n"
	"Without ACTION, prints the file, its size, how many results it keeps and what\n"
	"the last run took from it; a file that does not exist yet is said to be so.\n"
	"'cache clear' drops every kept result (the file stays) and 'cache prune' the\n"
	"results of directories that no longer exist; each says how many it dropped,\n"
	"and has nothing to do when the file does not exist. A damaged file, which the\n"
	"next scan sets aside, is shown as such and refused by clear and prune. When the\n"
	"file cannot be read or changed the exit status is 4.\n"
	"JSON: {\"file\", \"exists\", \"bytes\", \"entries\", \"problem\" (null, or why the file\n"
	"  holds no usable results), \"lastRun\": null or {\"examined\", \"fromCache\",\n"
	"  \"finished\" (UTC, ISO 8601)}}; for clear and prune {\"file\", \"dropped\"}",
	CommandNeeds::kNothing, kExitSuccess, withOptions<CacheOptions, defineCache, runCache>};

} // namespace TarvexDetect
