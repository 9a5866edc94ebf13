/*
 * Explains how the engine modules judged one directory, as indented text or as one JSON document.
 * runExplain selects the modules, turns away a path that is not a directory, primes the modules
 * and has explainDirectory build a DirectoryExplanation. That structure goes either to
 * printExplanation, which descends through engines, rows and files, or to explanationToJson, whose
 * helpers follow the same nesting. Both only read it, so the two forms describe the same result,
 * and the exit status is worked out from it last.
 */
#include "tools/tarvex-detect/explain.h"

#include "common/language.h"
#include "common/platform.h"
#include "scan/scan.h"
#include "tools/tarvex-detect/command-support.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/record-fields.h"
#include "tools/tarvex-detect/scan-text.h"
#include "tools/tarvex-detect/standard-output.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>

#include <sys/stat.h>

using namespace Scan;

namespace TarvexDetect {

namespace {

// Chooses the wording by number: 1 gives "1 byte", while 0 and 2 give "0 bytes" and "2 bytes".
std::string plural(size_t count, const char *one, const char *many) {
	return std::to_string(count) + " " + (count == 1 ? one : many);
}

// How a record was found, as scan marks it; explain names exact matches too.
std::string kindOf(const DetectedGame &game) {
	const std::string marker = matchMarker(game);
	return marker.empty() ? "(exact match)" : marker;
}

// Builds a label such as "id (extra) [language, platform]  compiled row 12". The part made from
// the row goes through printable in one piece, before the fixed ending is added.
std::string rowIdentity(const RowExplanation &row) {
	std::string line = row.gameId;
	if (!row.extra.empty())
		line += " (" + row.extra + ")";
	line += " [";
	line += Common::getLanguageDescription(row.language);
	line += ", ";
	line += Common::getPlatformDescription(row.platform);
	line += "]";
	line = printable(line);
	// A compiled row is located by its table index. A row from a rows file is located by that
	// file's name, or by a general phrase when the name is empty.
	if (!row.isExtraRow())
		return line + "  compiled row " + std::to_string(row.tableIndex);
	return line + "  " + (row.rowsFile.empty() ? std::string("from a rows file") : "rows file " + printable(row.rowsFile));
}

// Expects a count of zero or more: the cast would turn -1, which marks a size that is open or
// unknown, into a huge number.
std::string bytes(int64_t count) {
	return plural(static_cast<size_t>(count), "byte", "bytes");
}

std::string fileState(const FileComparison &file) {
	// There is no default case, so a compiler that checks switches over enums can point out a
	// verdict added later and not worded here.
	switch (file.verdict) {
	case FileVerdict::kSame:
		return "same digest and size (" + bytes(file.size) + ")";
	case FileVerdict::kDigestDiffers: {
		std::string state = "digest differs: the row's " + file.rowMd5 + ", yours " + file.md5 + " over " + bytes(file.md5Bytes);
		// A rowSize of -1 accepts any size, so sizes are mentioned only when the row states one
		// and it differs. A rowSize of 100 against a size of 120 adds "; size too: the row's 100
		// bytes, yours 120 bytes".
		if (file.rowSize != -1 && file.rowSize != file.size)
			state += "; size too: the row's " + bytes(file.rowSize) + ", yours " + bytes(file.size);
		return state;
	}
	case FileVerdict::kSizeDiffers:
		return "size differs: the row's " + bytes(file.rowSize) + ", yours " + bytes(file.size);
	case FileVerdict::kMissing:
		return "missing";
	case FileVerdict::kUnreadable:
		return "there, but it could not be read";
	}
	return "";
}

void printRows(std::ostream &out, const EngineExplanation &engine) {
	// An engine without a table has no rows to compare, so even the line saying that no row names
	// a file would mislead.
	if (!engine.tableDriven)
		return;
	if (engine.rowsNamingFiles == 0) {
		out << "    no row names a file here\n";
		return;
	}
	// The nearest count appears only when rows were left out: 7 rows with 3 kept print "7 rows
	// name a file here; the nearest 3:", and 2 rows with both kept print "2 rows name a file
	// here:".
	out << "    " << plural(engine.rowsNamingFiles, "row names", "rows name") << " a file here"
	    << (engine.rowsNamingFiles > engine.nearestRows.size() ? "; the nearest " + std::to_string(engine.nearestRows.size())
	                                                            : std::string())
	    << ":\n";
	for (const RowExplanation &row : engine.nearestRows) {
		// For a row of 3 files with 2 of them here and one digest equal this reads "2 of 3 files
		// here, 1 digest equal".
		out << "      " << rowIdentity(row) << ": " << row.filesPresent << " of " << row.files.size() << " files here, "
		    << plural(static_cast<size_t>(row.digestsEqual), "digest", "digests") << " equal\n";
		for (const FileComparison &file : row.files)
			out << "        " << printable(file.name) << "  " << fileState(file) << '\n';
	}
}

void printTrace(std::ostream &out, const EngineExplanation &engine) {
	// An empty trace is worth a line only where tracesItsOwnDetection says one could be expected;
	// for other engines its absence is normal and nothing is printed. The wording follows
	// tableDriven, since a table engine traces through its fallback.
	if (engine.trace.empty()) {
		if (engine.tracesItsOwnDetection())
			out << (engine.tableDriven ? "    its fallback gave no trace\n" : "    has its own detection; it gave no trace\n");
		return;
	}
	out << (engine.tableDriven ? "    what its fallback traced:\n" : "    what its detection traced:\n");
	for (const std::string &line : engine.trace)
		out << "      " << printable(line) << '\n';
}

void printEngine(std::ostream &out, const EngineExplanation &engine) {
	out << "  " << printable(engine.engineId) << " (" << printable(engine.name)
	    << "): " << answerRuleDescription(engine.rule) << '\n';
	// An error does not end the engine's block: games, rows and trace gathered in spite of it are
	// still printed.
	if (engine.failed)
		out << "    error: " << printable(engine.error) << '\n';
	for (const DetectedGame &game : engine.games)
		out << "    found " << gameSummary(game) << "  " << kindOf(game) << "\n";
	printRows(out, engine);
	printTrace(out, engine);
}

// Makes absent text explicit in JSON, as null instead of an empty string.
Json optionalText(const std::string &text) {
	return text.empty() ? Json(nullptr) : Json(text);
}

Json gameToExplainJson(const DetectedGame &game) {
	return Json{
		{"engineId", game.engineId.std()},
		{"gameId", game.gameId.std()},
		{"description", game.description.std()},
		{"match", matchKindName(game.matchKind)},
		{"rowsFile", optionalText(game.rowsFile.std())},
	};
}

// Absent values look different by type: an empty digest becomes null, while sizes and md5Bytes
// stay numbers and keep their -1.
Json fileToJson(const FileComparison &file) {
	return Json{
		{"name", file.name},
		{"state", fileVerdictName(file.verdict)},
		{"rowMd5", optionalText(file.rowMd5)},
		{"rowSize", file.rowSize},
		{"md5", optionalText(file.md5)},
		{"size", file.size},
		{"md5Bytes", file.md5Bytes},
	};
}

// Exactly one kind of origin is filled in: a compiled row has a tableIndex and a null rowsFile, a
// row from a rows file has a null tableIndex. Its rowsFile can be null as well when the name is
// empty, so tableIndex is the key that tells the two kinds apart.
Json rowToJson(const RowExplanation &row) {
	Json files = Json::array();
	for (const FileComparison &file : row.files)
		files.push_back(fileToJson(file));
	return Json{
		{"gameId", row.gameId},
		{"extra", row.extra},
		{"language", row.language},
		{"languageCode", textOf(Common::getLanguageCode(row.language))},
		{"platform", row.platform},
		{"platformCode", textOf(Common::getPlatformCode(row.platform))},
		{"tableIndex", row.isExtraRow() ? Json(nullptr) : Json(row.tableIndex)},
		{"rowsFile", row.isExtraRow() ? optionalText(row.rowsFile) : Json(nullptr)},
		{"filesPresent", row.filesPresent},
		{"digestsEqual", row.digestsEqual},
		{"files", files},
	};
}

// The `error` key follows the failed flag and not the text, so a failure with an empty message
// still shows as a string and not as null.
Json engineToJson(const EngineExplanation &engine) {
	Json games = Json::array();
	for (const DetectedGame &game : engine.games)
		games.push_back(gameToExplainJson(game));
	Json rows = Json::array();
	for (const RowExplanation &row : engine.nearestRows)
		rows.push_back(rowToJson(row));
	return Json{
		{"engineId", engine.engineId},
		{"name", engine.name},
		{"tableDriven", engine.tableDriven},
		{"rule", answerRuleName(engine.rule)},
		{"games", games},
		{"error", engine.failed ? Json(engine.error) : Json(nullptr)},
		{"rowsNamingFiles", engine.rowsNamingFiles},
		{"nearestRows", rows},
		{"trace", engine.trace},
	};
}

// A warning of several lines keeps them, the later ones indented.
std::string indentedLines(const std::string &text, const std::string &indent) {
	// Splitting comes before printable, so the breaks between lines are the ones added here. Two
	// lines "a" and "b" with an indent of four spaces give "a", a line break, four spaces and "b";
	// a line break at the very end adds no empty line.
	std::string shown;
	std::istringstream lines(text);
	bool first = true;
	for (std::string line; std::getline(lines, line); first = false)
		shown += (first ? "" : "\n" + indent) + printable(line);
	return shown;
}

} // namespace

void printExplanation(std::ostream &out, const DirectoryExplanation &explanation) {
	out << printable(explanation.path) << '\n';
	// Without a listing there are no engine answers to show, so the reason takes their place.
	if (explanation.unreadable) {
		out << "  cannot be listed: " << printable(explanation.reason) << '\n';
		return;
	}
	for (const EngineExplanation &engine : explanation.engines)
		printEngine(out, engine);
	if (explanation.otherEngines > 0)
		out << "  " << plural(explanation.otherEngines, "other engine", "other engines")
		    << ": no row names a file here and " << (explanation.otherEngines == 1 ? "it" : "they") << " found nothing\n";
	for (const std::string &warning : explanation.warnings)
		out << "  warning: " << indentedLines(warning, "    ") << '\n';
}

// The keys are the same whether or not the directory could be listed; `error` tells the cases
// apart. The notices come from priming the modules and are not part of the explanation, hence the
// separate parameter.
Json explanationToJson(const DirectoryExplanation &explanation, const std::vector<std::string> &notices) {
	Json engines = Json::array();
	for (const EngineExplanation &engine : explanation.engines)
		engines.push_back(engineToJson(engine));
	return Json{
		{"path", explanation.path},
		{"error", explanation.unreadable ? Json(explanation.path + ": " + explanation.reason) : Json(nullptr)},
		{"engines", engines},
		{"otherEngines", explanation.otherEngines},
		{"warnings", explanation.warnings},
		{"notices", notices},
	};
}

namespace {

// Filled by CLI11 through the references defineExplain hands over, then read by runExplain. An
// empty `engines` means that --engine was not given.
struct ExplainOptions {
	std::vector<std::string> engines;
	ArchiveOptions archives;
	std::string directory;
};

void defineExplain(CLI::App &command, ExplainOptions &options) {
	addEngineOption(command, options.engines);
	addArchiveOptions(command, options.archives);
	command.add_option("DIR", options.directory,
	                   "The directory to explain: an archive or disc image, or\n"
	                   "ARCHIVE//DIR, names one inside it")
		->required();
}

// A path that names something other than a directory (or an archive entered
// as one) is a usage error; one that names nothing, or cannot be listed,
// cannot be examined, as for scan.
bool namesSomethingElse(const std::string &path) {
	// Archives have to be let through before stat is asked: stat would see a plain file, or fail
	// on a path inside one, and the location would be refused.
	if (archiveLevel(scanLocation(path)) > 0)
		return false;
	struct stat status;
	// A failing stat gives false, which leaves the path to explainDirectory. As stat follows
	// links, a symbolic link to a directory counts as a directory.
	return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

int runExplain(const GlobalOptions &global, const ExplainOptions &options, const PluginList &plugins) {
	// Applied first, so that the look at the path and the detection further down both run with
	// these options in force.
	applyArchiveOptions(options.archives);
	ModuleList modules;
	if (!selectModules(options.engines, plugins, modules))
		return kExitUsage;
	if (namesSomethingElse(options.directory)) {
		std::cerr << "tarvex-detect: " << printable(options.directory) << ": not a directory\n";
		return kExitUsage;
	}
	// The notices are kept until the output form is known: they go into the JSON document or, with
	// text, to standard error.
	const std::vector<std::string> notices = primeModules(modules);
	// The last argument is true when --engine was given, the case in which the help promises that
	// every engine named is listed, even one that found nothing.
	const DirectoryExplanation explanation = explainDirectory(options.directory, modules, !options.engines.empty());
	// The reason goes to standard error in both forms, which keeps standard output a single
	// document with JSON.
	if (explanation.unreadable)
		std::cerr << "tarvex-detect: " << printable(explanation.path) << ": " << printable(explanation.reason) << '\n';
	if (global.json) {
		printDocument(explanationToJson(explanation, notices));
	} else {
		// The text is collected in memory and handed to writeStandardOutput in one piece, not
		// streamed to std::cout.
		std::ostringstream text;
		printExplanation(text, explanation);
		writeStandardOutput(text.str());
		printRunNotices(std::cerr, notices);
	}
	// Module errors and an unreadable directory do not hold back the output above; they count only
	// here, in the exit status.
	return scanStatus(explanation.hasModuleErrors(), explanation.unreadable);
}

} // namespace

// The help quotes phrases and JSON keys produced by the functions above, such as those of
// fileState, printTrace and rowToJson, so a change there needs the same change in this text.
const CommandRow kExplainCommand = {
	"explain", "Say why a directory's copy was recognised as it was, or not at all",
	"Asks the modules about DIR as 'scan' does (in this process) and prints, per\n"
	"engine, its answer and the rule that made it: \"full match naming the most\n"
	"files\" (a row whose files all agree), \"partial match\" (no full match: a row's\n"
	"files are all here by name, a digest or size differs), \"fallback\" (the\n"
	"engine's fallback detection), \"its own detection\" (an engine without a table)\n"
	"or \"none\"; then the games it found, each with how it was found. A table\n"
	"engine then shows the rows (compiled ones and those of rows files) that name a\n"
	"file of DIR: how many, and the nearest 3, nearest first (most files here,\n"
	"then most digests equal), each with its game id, variant, language, platform\n"
	"and compiled row number or rows file, and one line per file: same digest and\n"
	"size, digest differs (the row's and yours, and over how many bytes yours is),\n"
	"size differs (both sizes), missing, or could not be read. An engine with\n"
	"detection of its own, or a table engine whose answer came from its fallback,\n"
	"shows what its detection traced (the host's detection channel, levels 0 to 2;\n"
	"none of it goes to standard error), or says it gave no trace.\n"
	"Listed are the table engines with a row naming a file of DIR (even when they\n"
	"found nothing), the engines that found something or failed, and every engine\n"
	"named with --engine (then only those are asked); one line sums up the others.\n"
	"\n"
	"JSON: {\"path\", \"error\" (\"PATH: REASON\" when DIR cannot be listed, else null),\n"
	"  \"engines\": [{\"engineId\", \"name\", \"tableDriven\", \"rule\" (\"full-match\",\n"
	"  \"partial-match\", \"fallback\", \"own-detection\" or \"none\"), \"games\":\n"
	"  [{\"engineId\", \"gameId\", \"description\", \"match\", \"rowsFile\"}], \"error\" (the\n"
	"  module's fatal error or null), \"rowsNamingFiles\", \"nearestRows\": [{\"gameId\",\n"
	"  \"extra\", \"language\", \"languageCode\", \"platform\", \"platformCode\",\n"
	"  \"tableIndex\" (null for a rows file's row), \"rowsFile\" (null for a compiled\n"
	"  row), \"filesPresent\", \"digestsEqual\", \"files\": [{\"name\", \"state\" (\"same\",\n"
	"  \"digest-differs\", \"size-differs\", \"missing\" or \"unreadable\"), \"rowMd5\",\n"
	"  \"rowSize\" (null and -1 where the row accepts any), \"md5\", \"size\",\n"
	"  \"md5Bytes\" (null and -1 for a file missing or unread)}]}], \"trace\": [line]}],\n"
	"  \"otherEngines\" (how many were not listed), \"warnings\", \"notices\"}\n"
	"\"match\" is how a game was found: exact, unknown-variant, file-names, own or\n"
	"rows-file.\n"
	"DIR may be an archive or disc image (its top directory), or ARCHIVE//DIR inside\n"
	"one, as for 'scan'.\n"
	"Exit status 64 also when DIR names something that is not a directory.",
	CommandNeeds::kPlugin, kExitUnreadablePath, withOptions<ExplainOptions, defineExplain, runExplain>};

} // namespace TarvexDetect
