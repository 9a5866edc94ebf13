/*
 * Scans the given paths, makes rows of the copies found and splits the result: the rows file goes
 * to standard output, the account of each copy to standard error. A run chooses and primes the
 * modules, scans with the result cache installed, then takes its reports from the scan or, with
 * --game, from the one copy the options describe. Both ways end in the same list of RowReport,
 * which the printing and the building of documents each read on their own. An empty problem text
 * in a report is what marks its row as fit to save.
 */
#include "tools/tarvex-detect/report.h"

#include "common/language.h"
#include "common/platform.h"
#include "tools/tarvex-detect/cache-options.h"
#include "tools/tarvex-detect/command-support.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/scan-text.h"
#include "tools/tarvex-detect/standard-output.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

using namespace Scan;

namespace TarvexDetect {

namespace {

// How many leading bytes the copy's digests cover, when that leaves some of
// a file out (0 when every digest is of a whole file or the module does not
// say): md5sum of such a file gives another digest.
int64_t leadingBytesDigested(const DetectedGame &game) {
	// The first file with a partial digest speaks for the whole copy: with md5Bytes 5000, a file
	// of 3000 bytes is passed over and one of 90000 bytes gives 5000. A negative md5Bytes never
	// counts, nor does a file whose size is -1, since no length from 0 up is below that.
	for (const auto &file : game.matchedFiles) {
		if (file._value.md5Bytes >= 0 && file._value.md5Bytes < file._value.size)
			return file._value.md5Bytes;
	}
	return 0;
}

// A match from a rows file counts as known, like an exact one. A module's own match has no finer
// kind, so kOwn leaves the switch and hasUnknownFiles picks the wording.
const char *howFound(const DetectedGame &game) {
	switch (game.matchKind) {
	case MatchKind::kUnknownVariant:
		return "unknown variant";
	case MatchKind::kFileNames:
		return "file names only";
	case MatchKind::kExact:
	case MatchKind::kRowsFile:
		return "known";
	case MatchKind::kOwn:
		break;
	}
	return game.hasUnknownFiles ? "unknown variant" : "recognised by a fallback";
}

// "PATH: engine:game  Description (how it was found)".
std::string copyLine(const RowReport &entry, const char *how) {
	return printable(entry.path) + ": " + entry.game.engineId.std() + ':' + entry.game.gameId.std() + "  " +
	       entry.game.description.std() + "  (" + how + ")";
}

void printDigestNote(std::ostream &err, const RowReport &entry) {
	// A length of 0 makes the condition false, so copies digested whole get no note.
	if (int64_t length = leadingBytesDigested(entry.game))
		err << "  Each md5 is of the file's first " << length << " bytes (of the whole file when it is shorter).\n";
}

// The values to send in for an engine that reads no rows: one line per file.
void printFileValues(std::ostream &err, const RowReport &entry) {
	// Takes the first row, so the report must hold one even though the engine reads no rows: it
	// serves here as the carrier of the names, sizes and digests.
	for (const UserRowFile &file : entry.rows.rows.front().files)
		err << "  " << printable(file.name) << "  size " << file.size << "  md5 " << file.md5 << '\n';
}

// The rows that can be saved, one document per engine in registry order.
std::vector<RowsDocument> documentsOf(const std::vector<RowReport> &reports, const PluginList &plugins) {
	std::vector<RowsDocument> documents;
	// Going through the modules outside and the reports inside is what gives registry order, while
	// one engine's rows keep the order of the reports. With modules A, B and reports for B, A, B,
	// the result is A with one row, then B with two.
	for (const MetaEngineDetection *module : everyModule(plugins)) {
		RowsDocument document;
		for (const RowReport &entry : reports) {
			// Reports with a problem are dropped here, which keeps incomplete rows and those of
			// engines that read none off standard output.
			if (entry.problem.empty() && entry.game.engineId.equalsIgnoreCase(module->getEngineId())) {
				document.engineId = entry.rows.engineId;
				document.rows.push_back(entry.rows.rows.front());
			}
		}
		// An engine without a usable row gets no document, so a run with nothing to save ends with
		// an empty list, which runReport tests before saving.
		if (!document.rows.empty())
			documents.push_back(document);
	}
	return documents;
}

} // namespace

// Each report ends in one of three ways: its row is in the rows file, its engine takes no rows and
// the bare values are listed, or its row is incomplete and is shown for completion.
void printRowReports(std::ostream &err, const std::vector<RowReport> &reports) {
	if (reports.empty()) {
		err << "Nothing to report: no unknown variant, and no copy recognised by file names or a fallback alone.\n";
		return;
	}
	for (const RowReport &entry : reports) {
		// A copy given by --game was not found by the scan, so its wording replaces the match
		// kind, which would say nothing true of it.
		const std::string line = copyLine(entry, entry.described ? "described with --game" : howFound(entry.game));
		if (entry.problem.empty()) {
			err << line << ": a row of the rows file\n";
			printDigestNote(err, entry);
		} else if (!entry.acceptsRows) {
			err << line << ": no row: " << entry.problem << "; the values to send in:\n";
			printDigestNote(err, entry);
			printFileValues(err, entry);
		} else {
			// The row is written out whole as a document of its own, on standard error, since
			// documentsOf leaves it out of the output.
			err << line << ": left out: " << entry.problem << ":\n";
			printDigestNote(err, entry);
			err << dumpJson(rowsDocumentToJson(entry.rows)) << '\n';
		}
	}
}

// Goes through the same documentsOf as the command, so a caller gets the very document that
// runReport prints.
nlohmann::ordered_json reportedRowsFile(const std::vector<RowReport> &reports, const PluginList &plugins) {
	return rowsFileToJson(documentsOf(reports, plugins));
}

namespace {

// A non-empty game switches the command from reporting what the scan found to describing one copy;
// language, platform, extra and files have a use in that mode alone.
struct ReportOptions {
	bool recursive = false;
	bool save = false;
	std::vector<std::string> engines;
	std::vector<std::string> paths;
	// A copy no row names.
	std::string game;
	std::vector<std::string> files;
	std::string language;
	std::string platform;
	std::string extra;
	ArchiveOptions archives;
	CacheOptions cache;

	// Returns the reason the options do not go together, or an empty text. describedCopy takes the
	// first path and runReport hands it the first module, so with --game there must be exactly one
	// of each.
	std::string refusal(const GlobalOptions &) const {
		const bool describes = !files.empty() || !language.empty() || !platform.empty() || !extra.empty();
		if (game.empty())
			return describes ? "--file, --language, --platform and --extra describe the copy that --game names" : "";
		if (engines.size() != 1)
			return "--game needs exactly one --engine";
		if (paths.size() != 1 || recursive)
			return "--game describes the copy in one directory: give one PATH and no --recursive";
		return "";
	}
};

// CLI11 keeps references to the fields bound here, so the options must outlive the parsing of the
// command.
void defineReport(CLI::App &command, ReportOptions &options) {
	command.add_flag("-r,--recursive", options.recursive, "Also examine every subdirectory");
	addEngineOption(command, options.engines);
	command.add_flag("--save", options.save,
	                 "Also save the rows as a new file of the rows directory\n"
	                 "($XDG_DATA_HOME/tarvex/rows/) and say where");
	command.add_option("--game", options.game,
	                   "Write the row of the copy in PATH that no row names, as\n"
	                   "this game of the --engine given")
		->type_name("GAMEID");
	// Each --file takes one name; otherwise a PATH written after it would be taken as one more
	// file name.
	command.add_option("--file", options.files,
	                   "With --game: a file that identifies the copy, relative\n"
	                   "to PATH (repeatable; by default the files the engine's\n"
	                   "rows, globs and fallbacks name)")
		->type_name("NAME")
		->allow_extra_args(false);
	command.add_option("--language", options.language, "With --game: the copy's language code")->type_name("CODE");
	command.add_option("--platform", options.platform, "With --game: the copy's platform code")->type_name("CODE");
	command.add_option("--extra", options.extra, "With --game: the copy's variant text")->type_name("TEXT");
	addArchiveOptions(command, options.archives);
	addCacheOptions(command, options.cache);
	command.add_option("PATH", options.paths, "Directories, archives or disc images to examine")->required();
}

// The row of the copy --game names; false after saying why it cannot be made.
bool describedCopy(const ReportOptions &options, const MetaEngineDetection &module, const ScanReport &scan,
                   std::vector<RowReport> &reports) {
	// Rows can be made only for modules built on AdvancedMetaEngineDetection. The cast is on a
	// pointer so that another kind of module gives null and a message, not an exception.
	const auto *matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(&module);
	if (!matcher) {
		std::cerr << "tarvex-detect: report: " << userRowsRefusal(module) << '\n';
		return false;
	}
	CopyDescription copy;
	copy.directory = scanLocation(options.paths.front());
	copy.gameId = options.game;
	copy.extra = options.extra;
	copy.files = options.files;
	// The code is parsed inside the test and only when one was given, so leaving the option out
	// keeps the default of CopyDescription and is not mistaken for an unknown code.
	if (!options.language.empty() && (copy.language = Common::parseLanguage(options.language.c_str())) == Common::UNK_LANG) {
		std::cerr << "tarvex-detect: report: unknown language code \"" << options.language << "\"\n";
		return false;
	}
	if (!options.platform.empty() &&
	    (copy.platform = Common::parsePlatform(Common::String(options.platform.c_str()))) == Common::kPlatformUnknown) {
		std::cerr << "tarvex-detect: report: unknown platform code \"" << options.platform << "\"\n";
		return false;
	}
	// PATH has been scanned by now; the files that its detected games matched are handed on as
	// further candidates. A file shared by two games is added twice.
	for (const DirectoryReport &directory : scan.directories) {
		for (const DetectedGame &game : directory.games) {
			for (const auto &file : game.matchedFiles)
				copy.fallbackNamed.push_back(file._key.std());
		}
	}
	RowReport report;
	std::string problem;
	// The report joins the list only on success, so a refusal leaves the list as it was.
	if (!describedCopyReport(*matcher, copy, report, problem)) {
		std::cerr << "tarvex-detect: report: " << problem << '\n';
		return false;
	}
	reports.push_back(report);
	return true;
}

int runReport(const GlobalOptions &global, const ReportOptions &options, const PluginList &plugins) {
	applyArchiveOptions(options.archives);
	ModuleList modules;
	if (!selectModules(options.engines, plugins, modules))
		return kExitUsage;
	// Done before the first directory, so that what modules say once per run becomes a notice and
	// not some directory's warning.
	const std::vector<std::string> notices = primeModules(modules);
	ScanReport scan;
	const std::unique_ptr<ResultCache> cache = openResultCache(global, options.cache, modules);
	{
		// The inner block destroys the guard before finishResultCache is given the cache.
		const ExaminationCacheGuard installed(cache.get());
		for (const std::string &path : options.paths)
			scanPath(path, options.recursive, modules, scan);
	}
	finishResultCache(cache.get());
	printScanProblems(std::cerr, scan, notices);
	std::vector<RowReport> reports;
	// The two sources of reports exclude each other. When the described copy is refused the run
	// stops here, after the scan's problems were printed but before anything reaches standard
	// output.
	if (options.game.empty())
		reports = rowReportsOf(scan, plugins);
	else if (!describedCopy(options, *modules.front(), scan, reports))
		return kExitUsage;
	printRowReports(std::cerr, reports);
	const std::vector<RowsDocument> documents = documentsOf(reports, plugins);
	// One text serves both standard output and the saved file, so the two are the same byte for
	// byte.
	const std::string text = dumpJson(rowsFileToJson(documents)) + '\n';
	writeStandardOutput(text);
	// Saving comes after the output, so rows that cannot be saved have still been handed to
	// standard output. Without documents no file is made, though the empty list was printed.
	if (options.save && !documents.empty()) {
		std::string saved;
		std::string problem;
		if (!saveRowsFile(userRowsDirectory(), text, saved, problem)) {
			std::cerr << "tarvex-detect: report: the rows were not saved: " << problem << '\n';
			return kExitWriteError;
		}
		std::cerr << "tarvex-detect: saved the rows as '" << saved << "'; the next scan reads them\n";
	}
	// Copies without a usable row do not change the exit status; it is worked out from the scan
	// alone.
	return scanStatus(scan);
}

} // namespace

const CommandRow kReportCommand = {
	"report", "Print a rows file for the copies no row knows",
	"Scans the directories as 'scan' does and prints on standard output a rows file\n"
	"(docs/ROWS.md) with a row for every unknown variant, every copy found by file\n"
	"names only and every copy a fallback recognised with its files' details: one\n"
	"{\"engine\", \"rows\"} object for one engine's rows, a list of them (one per engine)\n"
	"for several, [] for none, with or without --json. Saved in\n"
	"$XDG_DATA_HOME/tarvex/rows/ (--save does it) or given with --rows, it makes the\n"
	"next scan recognise each copy as a known one. Which copy each row is for, and\n"
	"everything else, goes to standard error: rows that lack engine words no compiled\n"
	"row gives (printed there to be completed by hand), and for engines with matchers\n"
	"of their own, which read no rows, the files' values to send in.\n"
	"\n"
	"With --game, the row is of the copy in PATH that no row names at all, as that\n"
	"game of the one --engine given: from the --file files, or from the files of PATH\n"
	"that the engine's rows, directory globs or fallbacks name, hashed as the engine\n"
	"hashes them. When no such file is there, name them with --file.\n"
	"\n"
	"--save writes the rows to a new file report-YYYYMMDD-HHMMSS-N.json of the rows\n"
	"directory (made with mode 0700 when missing), never replacing one, and prints\n"
	"its path on standard error; with nothing to report it writes no file. When the\n"
	"rows cannot be saved the exit status is 4.",
	CommandNeeds::kPlugin, kExitUnreadablePath, withOptions<ReportOptions, defineReport, runReport>};

} // namespace TarvexDetect
