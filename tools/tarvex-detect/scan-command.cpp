/*
 * Checks the options of a scan, sets up its output and cache, and drives the walk over the given
 * paths. Directory results travel from the walk through a renderer, which knows the chosen format,
 * into a sink: the printer itself, or a progress line that passes everything on to the printer.
 * The walk runs in this process when there are no jobs and in worker processes otherwise, with the
 * same modules, limits, renderer and sink. The option checks run while the command line is parsed,
 * and the later steps rely on them instead of testing the values again. Notices are gathered
 * before the first directory but printed last.
 */
#include "tools/tarvex-detect/scan-command.h"

#include "scan/parallel-scan.h"
#include "scan/rendered.h"
#include "scan/scan.h"
#include "tools/tarvex-detect/cache-options.h"
#include "tools/tarvex-detect/command-support.h"
#include "tools/tarvex-detect/progress.h"
#include "tools/tarvex-detect/scan-output.h"
#include "tools/tarvex-detect/scan-text.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include <unistd.h>

using namespace Scan;

namespace TarvexDetect {

namespace {

// Caps both the default and what checkJobs accepts. The help of --jobs spells the number out, so
// the two must change together.
const unsigned kMaxJobs = 1024;
// Keeps the conversion to milliseconds in walk far inside 64 bits: 1000000 seconds are 1000000000
// ms. The help of --timeout repeats this limit.
const double kMaxTimeoutSeconds = 1e6;

// The standard library may answer 0 when it cannot tell the number of processors. The lower bound
// of 1 matters because 0 jobs means scanning in this process, without crash isolation or timeout;
// a machine with 2000 processors gets 1024.
unsigned processorCount() {
	return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxJobs);
}

// The initial values are the defaults of the command, since an option that is not given leaves its
// field alone.
struct ScanOptions {
	std::vector<std::string> engines; // comma-separated lists split
	bool recursive = false;
	bool ndjson = false;
	unsigned jobs = processorCount(); // worker processes, 0 for none
	double timeoutSeconds = 60;       // per directory, with workers
	bool quiet = false;               // no progress line
	// checkMaxDepth refuses negative numbers, so -1 can only mean that --max-depth was not given.
	int maxDepth = -1;
	std::vector<std::string> excludes;
	// Kept as text: checkShard tests it during parsing and walk turns it into numbers.
	std::string shard; // "K/N", empty for the whole scan
	ArchiveOptions archives;
	CacheOptions cache;
	std::vector<std::string> paths;

	// Returns the reason the options do not go together, or an empty text. The check needs both
	// option sets, as --json is a global option and --ndjson belongs to this command.
	std::string refusal(const GlobalOptions &global) const {
		return global.json && ndjson ? "--json and --ndjson exclude each other" : std::string();
	}
};

// The whole number `text` spells, without surrounding blanks.
std::optional<long long> wholeNumber(const std::string &text) {
	// strtoll skips leading blanks by itself, so they are refused here; blanks at the end are
	// caught by the test of *end below. An empty text has to be refused too, because it would pass
	// as 0. The cast is needed because isspace is undefined for negative char values.
	if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
		return std::nullopt;
	char *end = nullptr;
	// strtoll sets errno on overflow but does not clear it on success, so an older error would
	// otherwise be taken for this call's.
	errno = 0;
	long long value = std::strtoll(text.c_str(), &end, 10);
	// For "12x" end stops at the x, and for "abc" it stays at the start, so both are refused. A
	// leading sign is accepted: "+5" gives 5 and "-3" gives -3, which leaves the range to the
	// callers.
	if (errno != 0 || *end != '\0')
		return std::nullopt;
	return value;
}

// Returns an empty text for a good value and the message otherwise, the form CLI11 expects of a
// check; the three checks below do the same.
std::string checkMaxDepth(const std::string &text) {
	// A negative number gets the shorter message. For example "-5" stops here, while "3000000000",
	// which fits a long long but not the int field, and "abc" get the message with the whole
	// range.
	std::optional<long long> depth = wholeNumber(text);
	if (depth && *depth < 0)
		return "N must be 0 or more";
	if (!depth || *depth > INT_MAX)
		return "N must be a whole number, 0 or more, at most " + std::to_string(INT_MAX);
	return std::string();
}

// Accepts 0, which turns the workers off; "1024" passes and "1025" does not.
std::string checkJobs(const std::string &text) {
	std::optional<long long> jobs = wholeNumber(text);
	if (!jobs || *jobs < 0 || *jobs > kMaxJobs)
		return "N must be a whole number from 0 to " + std::to_string(kMaxJobs);
	return std::string();
}

std::string checkTimeout(const std::string &text) {
	// Stays null for an empty text, as strtod is not called then. The condition below must
	// therefore test for the empty text before it looks at *end.
	char *end = nullptr;
	double seconds = text.empty() ? 0 : std::strtod(text.c_str(), &end);
	// strtod also reads "inf" and "nan". The finite test is needed for the latter, because a NaN
	// compares false with both bounds and would slip through. Fractions are welcome: "0.5" passes,
	// "0" and "5s" do not.
	if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || *end != '\0' || !std::isfinite(seconds) ||
	    seconds <= 0 || seconds > kMaxTimeoutSeconds)
		return "SECONDS must be more than 0 seconds and at most " + std::to_string(static_cast<long long>(kMaxTimeoutSeconds));
	return std::string();
}

// The parsed shard is thrown away; the call serves to find out whether the text is good and, if
// not, why.
std::string checkShard(const std::string &text) {
	Shard shard;
	std::string reason;
	return parseShard(text, shard, reason) ? std::string() : reason;
}

// CLI11 keeps references to the fields bound here, so the options must outlive the parsing. The
// checks see the text as typed, before it is converted to the type of the field.
void defineScan(CLI::App &scan, ScanOptions &options) {
	// Kept as a pointer because --max-depth and --exclude name it in needs(), which makes either
	// of them an error without --recursive.
	CLI::Option *recursive = scan.add_flag("-r,--recursive", options.recursive,
	                                       "Also scan every subdirectory, depth-first in name order;\n"
	                                       "directories with no game, warning or error are then\n"
	                                       "left out");
	scan.add_option("--max-depth", options.maxDepth,
	                "With --recursive, descend at most N levels below each\n"
	                "path given (0: only the paths themselves)")
		->type_name("N")
		->check(checkMaxDepth)
		->needs(recursive);
	// Each --exclude takes one pattern; otherwise a PATH written after it would be taken as
	// another pattern.
	scan.add_option("--exclude", options.excludes,
	                "With --recursive, do not descend into directories whose\n"
	                "name matches this shell pattern. A pattern with a '/'\n"
	                "is matched against the path below the PATH given\n"
	                "(\"if/old\", \"./if\") and against the absolute path, *\n"
	                "matching '/' too; a trailing '/' is ignored.\n"
	                "Repeatable")
		->type_name("GLOB")
		->allow_extra_args(false)
		->needs(recursive);
	scan.add_flag("--ndjson", options.ndjson,
	              "Print one JSON directory record per line, streamed as\n"
	              "the scan goes on, instead of one document");
	scan.add_flag("-q,--quiet", options.quiet, "No progress line and no notices on standard error");
	// The default comes from the initial value of the field, so it is the processor count of the
	// machine the program runs on.
	scan.add_option("-j,--jobs", options.jobs,
	                "Examine directories in N worker processes (default:\n"
	                "the number of processors, at most 1024); 0 examines\n"
	                "them in this process, without crash isolation or\n"
	                "timeout, for debugging")
		->type_name("N")
		->check(checkJobs);
	scan.add_option("--timeout", options.timeoutSeconds,
	                "Give up on a directory whose detection takes longer\n"
	                "than this (default 60, at most 1000000); its worker is\n"
	                "replaced")
		->type_name("SECONDS")
		->check(checkTimeout);
	scan.add_option("--shard", options.shard,
	                "Examine only shard K of N (K from 1 to N): the\n"
	                "directories whose path below the PATH given hashes to\n"
	                "it; the others are only walked through. The N shards'\n"
	                "outputs together are the whole scan")
		->type_name("K/N")
		->check(checkShard);
	addArchiveOptions(scan, options.archives);
	addCacheOptions(scan, options.cache);
	addEngineOption(scan, options.engines);
	// Being required, it leaves at least one path for walk.
	scan.add_option("PATH", options.paths,
	                "Directories, archives or disc images to scan;\n"
	                "ARCHIVE//DIR names a directory inside an archive")
		->required();
}

// Walks the paths and returns the run's notices.
std::vector<std::string> walk(const ScanOptions &options, const ModuleList &modules, const DirectoryRenderer &renderer,
                              RecordSink &sink) {
	// Modules are asked about an empty directory first, so that what they say once per run is
	// gathered here and does not turn up among the warnings of whichever directory comes first.
	std::vector<std::string> notices = primeModules(modules);
	WalkLimits limits;
	limits.maxDepth = options.maxDepth;
	limits.excludes = options.excludes;
	std::string reason;
	// The result and the reason can be ignored, as checkShard has accepted the same text. Without
	// --shard the limits keep their default shard.
	if (!options.shard.empty())
		parseShard(options.shard, limits.shard, reason);
	// With several paths, the hash that picks a directory's shard is led by the last component of
	// its PATH, so the walk has to know which case it is in. Runs that are to share one scan must
	// therefore agree on this.
	limits.severalPaths = options.paths.size() > 1;
	// Lives until walk returns, so it outlasts the scan that draws on it and is destroyed before
	// runScan prints the summary on the same standard error.
	std::unique_ptr<ProgressLine> progress;
	if (options.recursive && ProgressLine::wanted(options.quiet))
		progress = std::make_unique<ProgressLine>(sink, STDERR_FILENO);
	// The progress line is a sink as well and forwards to the real one, so both ways of scanning
	// below write to one target without knowing whether a line is shown.
	RecordSink &target = progress ? *progress : sink;
	// The timeout is not handed on here, as there is no worker process that could be replaced when
	// a directory takes too long.
	if (options.jobs == 0) {
		for (const std::string &path : options.paths)
			scanPath(path, options.recursive, limits, modules, renderer, target);
		return notices;
	}
	std::vector<std::string> paths;
	// The workers are given the locations that scanLocation makes of the paths, while scanPath
	// above takes them as they were typed. The order is kept, and with it the order of the output.
	for (const std::string &path : options.paths)
		paths.push_back(scanLocation(path));
	ParallelScanSettings settings;
	settings.jobs = options.jobs;
	// Rounds up so that a tiny timeout does not become 0 ms: 0.0004 seconds give 1 ms, 1.5 seconds
	// give 1500 ms.
	settings.timeout = std::chrono::milliseconds(static_cast<int64_t>(std::ceil(options.timeoutSeconds * 1000)));
	settings.recursive = options.recursive;
	settings.limits = limits;
	// Gets the same renderer and target as the scan in this process, so the choice of jobs does
	// not change where records go.
	scanInWorkers(paths, modules, settings, renderer, target);
	return notices;
}

// The steps depend on their order: the archive options are applied before anything is opened, and
// the modules are chosen before the cache, which is opened for just that choice. A bad --engine
// ends the run before any output is started.
int runScan(const GlobalOptions &global, const ScanOptions &options, const PluginList &plugins) {
	applyArchiveOptions(options.archives);
	ModuleList modules;
	if (!selectModules(options.engines, plugins, modules))
		return kExitUsage;
	// The options' refusal rules out --json together with --ndjson, so the order of the two tests
	// does not matter; with neither, the output is text.
	const ScanFormat format = options.ndjson ? ScanFormat::kNdjson : global.json ? ScanFormat::kJson : ScanFormat::kText;
	const ScanRenderer renderer(format, standardOutputStyle(global.colour));
	// Has to be given the same format as the renderer, since it puts the rendered directories
	// together into the output and closes it in finish.
	ScanPrinter printer(format);
	const std::unique_ptr<ResultCache> cache = openResultCache(global, options.cache, modules);
	// Declared outside the block because the notices are needed after the guard is gone.
	std::vector<std::string> notices;
	{
		// The cache is installed for the whole walk, including the priming of the modules, and the
		// guard is destroyed before finishResultCache is given the cache.
		const ExaminationCacheGuard installed(cache.get());
		notices = walk(options, modules, renderer, printer);
	}
	finishResultCache(cache.get());
	// Comes after the last directory because the notices stand at the end of both JSON forms. With
	// --quiet they are left out on standard error.
	printer.finish(notices, options.quiet);
	// The printer has seen the records of the scan, so the exit status is taken from it, once the
	// output is finished.
	return printer.status();
}

} // namespace

// The help text states limits, defaults, output keys and exit statuses that are set elsewhere in
// the code; a change to one of those needs the same change here. The last entry ties the options
// type to the function that defines it and the one that runs with it.
const CommandRow kScanCommand = {
	"scan", "Detect the games in directories",
	"Each directory is listed and handed to every engine module in registry order (or\n"
	"to the modules named with --engine). Directory links are not followed and\n"
	"only regular files are ever opened; hidden entries are skipped.\n"
	"\n"
	"Archives and disc images are directories too: ZIP (.zip), 7z (.7z), tar (.tar,\n"
	"and compressed .tar.gz .tgz .tar.bz2 .tbz2 .tbz .tar.xz .txz .tar.zst .tzst),\n"
	"LHA (.lha .lzh), ISO 9660 images (.iso) and BIN/CUE images (the .cue). A PATH\n"
	"that is one is scanned as its top directory; with --recursive the ones met in\n"
	"directories (not links) are entered like subdirectories, by name, each counting\n"
	"as one level for --max-depth. An archive inside an archive is entered only\n"
	"with --archive-depth 2 or more; --no-archives enters none. ARCHIVE//DIR names a\n"
	"directory inside an archive (games/sky.zip//sky, games/sky.zip// its top;\n"
	"all.zip//games/sky.zip//sky inside a nested one), and is how such directories\n"
	"are printed; --exclude patterns see an archive by its file's name. An archive\n"
	"that cannot be read is a path that cannot be examined (exit status 2), and the\n"
	"scan goes on. Mac HFS volumes are not read. Nothing is extracted: a compressed\n"
	"member larger than 64 MiB is unpacked into an unlinked temporary file.\n"
	"\n"
	"Text: per directory its path, one aligned line per game (engine:game id, title,\n"
	"variant, language, platform, suggested target) ending, unless a compiled row\n"
	"matched exactly, with how the game was found: \"(unknown variant)\" (a row's\n"
	"files by name, a digest or size differs), \"(file names only)\" (no digest\n"
	"checked), \"(engine's own detection)\", \"(rows file PATH)\" or \"(unknown\n"
	"variant of rows file PATH)\"; under it \"(could not read NAME)\" when a file of\n"
	"the game could not be read,\n"
	"the names, sizes and digests of an unknown variant's files (\"md5 of the first\n"
	"N bytes\" when the engine digests only the leading bytes, so md5sum of the whole\n"
	"file differs), then warnings and errors. Standard output holds only these\n"
	"records: the summary line (directories examined, games found, errors) and the\n"
	"run's notices go to standard error, each line starting \"tarvex-detect: \";\n"
	"--quiet leaves the notices out. The modules' word that an engine plugin is\n"
	"not present (no engine comes with this tool, so those engines' fallback\n"
	"detection does not run) is one notice line. A message asking to report a copy\n"
	"is followed by a line saying how.\n"
	"Control characters and bytes that are not UTF-8 are shown escaped (\\n, \\t,\n"
	"\\xHH). --color says when colour is used; by default when standard output is a\n"
	"terminal, NO_COLOR is unset or empty and TERM is not \"dumb\".\n"
	"\n"
	"JSON: {\"directories\": [{\"path\": absolute path, \"archive\", \"pathInArchive\",\n"
	"  \"games\": [game, ...], \"warnings\": [text, ...], \"errors\": [{\"engineId\",\n"
	"  \"message\"}, ...]}, ...], \"notices\": [text, ...]}\n"
	"\"archive\" is null for a directory on disk; inside an archive it lists the\n"
	"archives holding the directory, outermost first: the archive file's path, then\n"
	"each nested archive's path inside the one before. \"pathInArchive\" is null, or\n"
	"the directory's path inside the innermost archive (\"\" for its top).\n"
	"A game has exactly these keys: engineId, gameId, description, extra,\n"
	"language (integer code, -1 none), languageCode (\"en\", \"\" for none),\n"
	"platform (integer code), platformCode (\"pc\", \"\" for none), guiOptions (the\n"
	"option code bytes as integers), suggestedTarget, supportLevel (integer),\n"
	"unsupported, hasUnknownFiles (boolean), match (how the game was found:\n"
	"\"exact\", \"unknown-variant\", \"file-names\", \"own\" or \"rows-file\"), rowsFile\n"
	"(the path of the rows file whose row matched, else null), canBeAdded\n"
	"(boolean), matchedFiles ({name:\n"
	"{\"size\", \"md5\", \"md5Bytes\"}}: md5Bytes is how many leading bytes the md5\n"
	"covers, the size for a whole file, left out when the module does not say; a\n"
	"file that could not be read has size -1 and md5 \"\"), unreadableFiles (the\n"
	"names of those), and extraEntries ({key: text}, for example \"filename\").\n"
	"'tarvex-detect codes' lists the codes. Texts that are not valid UTF-8 hold\n"
	"U+FFFD; a directory's exact path bytes are then in \"pathHex\" (and in\n"
	"\"archiveHex\", a list like \"archive\", and \"pathInArchiveHex\"), a matched\n"
	"file's name bytes in \"nameHex\", and a game has one more key, after\n"
	"extraEntries: \"extraEntriesHex\" ({key: the value's bytes}), all hexadecimal.\n"
	"'warnings' holds every warning and log message raised while the directory\n"
	"was examined; 'errors' the fatal errors of modules, each of which ended only\n"
	"that module's answer for that directory. A path that cannot be listed has\n"
	"no games and the one error {\"engineId\": null, \"message\": \"PATH: REASON\"}.\n"
	"'notices' holds what modules say once per run rather than about one\n"
	"directory: before the first directory every module is asked about an empty\n"
	"one, and what it says then is a notice, in the module's own words, and never\n"
	"also a directory's warning.\n"
	"\n"
	"NDJSON (--ndjson): the same directory records, one per line, each printed as\n"
	"soon as it and every directory before it are done, then {\"notices\": [...]}.\n"
	"The JSON document is written the same way as the scan goes on, its notices at\n"
	"the end.\n"
	"\n"
	"While a recursive scan runs, a progress line (directories examined, games\n"
	"found, the current directory) is kept on standard error when that is a\n"
	"terminal, unless --quiet.\n"
	"\n"
	"Each directory's result is kept in the result cache,\n"
	"$XDG_CACHE_HOME/tarvex/scan-cache.sqlite (~/.cache/tarvex/ without\n"
	"XDG_CACHE_HOME; --cache FILE names another file), with what its examination\n"
	"looked at: the directories it listed (names and kinds of their entries,\n"
	"inode and times) and the files it examined, opened or read (inode, size,\n"
	"modification and change times). A later scan under the same program, plugin,\n"
	"engines, settings, rows files and archive options reuses the result while\n"
	"all of that is as it was, opening no file of the directory, and examines the\n"
	"directory again otherwise, reusing the digests of its unchanged files; the\n"
	"output is the same as with --no-cache, and the summary says how many\n"
	"directories came \"from the cache\". Inode numbers are not compared on FAT,\n"
	"exFAT, FUSE and network file systems, which renumber them at each mount; a\n"
	"file whose times lie within the file system's timestamp step (2 s on those,\n"
	"10 ms elsewhere) of the examination is checked again next time. A directory\n"
	"whose examination met a read error, a module's fatal error, a crash or a\n"
	"timeout is not kept. A damaged cache file is set aside as FILE.corrupt; one\n"
	"that cannot be written or lies on a network file system costs one warning\n"
	"and the scan runs without it. Debug output (-d, --debugflags) turns the\n"
	"cache off. 'tarvex-detect cache' shows, clears and prunes it.\n"
	"\n"
	"Directories are examined by -j worker processes, each with its own copy of\n"
	"the modules; the output is the same whatever their number. A worker that\n"
	"crashes or exceeds --timeout costs only the directory it was examining,\n"
	"which gets the error \"detection crashed (signal N)\" or \"detection timed\n"
	"out\" (exit status 3), and a new worker takes over.\n"
	"\n"
	"--shard K/N splits one scan over N runs, on as many machines, which may mount\n"
	"the collection at different places: run K examines only the directories of\n"
	"shard K, and only walks through the others (listing them, reporting and\n"
	"counting nothing of them, not even that they cannot be listed). A directory's\n"
	"shard is (H % N) + 1, H being the FNV-1a 64 hash, with MurmurHash3's 64-bit\n"
	"finalizer, of its path below the PATH given (\"\" for the PATH itself; with\n"
	"several PATHs, led by the PATH's last component), so it is the same on every\n"
	"machine and in every run. The N outputs together hold every directory of the\n"
	"whole scan exactly once, each record as the whole scan prints it; each run's\n"
	"exit status is that of its own directories. docs/SCALING.md shows how to run\n"
	"the shards with batch engines and merge their outputs.",
	CommandNeeds::kPlugin, kExitUnreadablePath, withOptions<ScanOptions, defineScan, runScan>};

} // namespace TarvexDetect
