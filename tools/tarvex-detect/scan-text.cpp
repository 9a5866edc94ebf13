/*
 * Lays out scan results as readable text: a block for each directory, and prefixed lines for the
 * summary, notices and problems. Directory blocks are built in a string by directoryText, which
 * both the streamed scan and printScanReport can use. Text from modules and file names is mostly
 * passed through the escaping helper before colour codes or indents are added, so that those stay
 * intact. Notices are first turned into lines, where repeated reports of missing engines are
 * merged, and then printed.
 */
#include "tools/tarvex-detect/scan-text.h"

#include "common/language.h"
#include "common/platform.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/record-fields.h"
#include "tools/tarvex-detect/text-tables.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <unistd.h>

using namespace Scan;

namespace TarvexDetect {

namespace {

const char *const kBold = "\033[1m";
const char *const kGreen = "\033[32m";
const char *const kYellow = "\033[33m";
const char *const kRed = "\033[31m";
const char *const kReset = "\033[0m";

// The text must be escaped already, since the colour codes are put around it as they are. Without
// colour it comes back unchanged.
std::string paint(const TextStyle &style, const char *colour, const std::string &text) {
	return style.colour ? colour + text + kReset : text;
}

std::string plural(size_t count, const char *one, const char *many) {
	return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The first cell must stay the same text that printGames builds as its id, because that function
// cuts the id off the finished line by its length. An empty target still takes a cell, which keeps
// the markers after it in their column.
std::vector<std::string> gameRow(const DetectedGame &game) {
	std::vector<std::string> row{
		printable(game.engineId.std() + ":" + game.gameId.std()),
		printable(game.description.std()),
		printable(game.extra.std()),
		Common::getLanguageDescription(game.language),
		Common::getPlatformDescription(game.platform),
		game.preferredTarget.empty() ? std::string() : "target " + printable(game.preferredTarget.std()),
	};
	if (game.unsupported)
		row.push_back("(unsupported)");
	if (const std::string marker = matchMarker(game); !marker.empty())
		row.push_back(marker);
	return row;
}

// "md5 D", or "md5 of the first N bytes D" when the digest leaves some of
// the file out, so that a digest of the whole file is not expected to agree.
std::string digestCell(const FileProperties &file) {
	// The size limits the wording: with md5Bytes 5000, a file of 12000 bytes is shown as "md5 of
	// the first 5000 bytes", but one of 3000 bytes as plain "md5", since the digest covers all of
	// it. A negative md5Bytes also gives the plain form.
	if (file.md5Bytes >= 0 && file.md5Bytes < file.size)
		return "md5 of the first " + std::to_string(file.md5Bytes) + " bytes " + file.md5.std();
	return "md5 " + file.md5.std();
}

void printUnknownVariant(std::ostream &out, const DetectedGame &game, const std::string &path, const TextStyle &style) {
	out << "    " << paint(style, kYellow, "unknown variant:")
	    << " these are the values to report ('tarvex-detect report " << printable(path) << "' prints them as a row)\n";
	TextTable files;
	for (const auto &file : sortedFiles(game.matchedFiles)) {
		if (file.second.unread())
			files.addRow({printable(file.first), "could not be read"});
		else
			files.addRow({printable(file.first), std::to_string(file.second.size) + " bytes", digestCell(file.second)});
	}
	files.print(out, "      ");
}

// A game with files that could not be read says so, however it was found.
void printUnreadFiles(std::ostream &out, const DetectedGame &game) {
	// The names are gathered before anything is printed, so a game whose files were all read adds
	// no line.
	const std::vector<std::string> names = unreadFiles(game.matchedFiles);
	if (names.empty())
		return;
	std::string list;
	for (const std::string &name : names)
		list += (list.empty() ? "" : ", ") + printable(name);
	out << "    (could not read " << list << ")\n";
}

// The games as one aligned table, each unknown variant's files below its line.
void printGames(std::ostream &out, const DirectoryReport &directory, const TextStyle &style) {
	TextTable all;
	for (const DetectedGame &game : directory.games)
		all.addRow(gameRow(game));
	// The table is laid out whole, so that columns align across all games, and then read back line
	// by line to slot each game's details in below its row. This needs exactly one line for each
	// game, in the order of directory.games.
	std::ostringstream table;
	all.print(table);
	std::istringstream lines(table.str());
	for (const DetectedGame &game : directory.games) {
		std::string line;
		std::getline(lines, line);
		std::string id = printable(game.engineId.std() + ":" + game.gameId.std());
		// Colour is added after the layout, so that its codes do not count towards the column
		// width. The line must begin with the id, uncoloured and unindented: substr drops that
		// many characters and throws if the line is shorter.
		out << "  " << paint(style, kGreen, id) << line.substr(id.size()) << '\n';
		printUnreadFiles(out, game);
		if (game.hasUnknownFiles)
			printUnknownVariant(out, game, directory.path, style);
	}
}

// A message of several lines keeps them, each escaped and the later ones
// indented below the first, so that none can pass for a line of its own.
std::string printableLines(const std::string &message, const std::string &indent) {
	// Splits at each line break and escapes the pieces one by one, as escaping the whole message
	// would take in the breaks too. With an indent of four spaces, "a\nb" becomes "a", a break,
	// and "    b". A message that ends in a break would gain a line of bare indent, which is why
	// callers pass warnings and notices through withoutFinalBreak first.
	std::string shown;
	size_t start = 0;
	for (;;) {
		size_t end = message.find('\n', start);
		shown += printable(message.substr(start, end == std::string::npos ? std::string::npos : end - start));
		if (end == std::string::npos)
			return shown;
		shown += '\n' + indent;
		start = end + 1;
	}
}

// Some modules ask the user to report a copy "to the team"; the line that
// follows such a message says how.
bool asksForAReport(const std::string &message) {
	// A plain, case-sensitive search for the phrase: a module that words its request otherwise
	// gets no line on how to report.
	return message.find("to the team") != std::string::npos;
}

const char kRowsGuide[] = "ROWS.md (in share/doc/tarvex/, or docs/ of the sources)";

std::string howToReport(const std::string &path) {
	return "to report this copy, run 'tarvex-detect report " + printable(path) + "' and see " + kRowsGuide;
}

// `report` writes a row only for a copy whose files its module listed.
std::string howToReport(const DirectoryReport &directory) {
	// One game with listed files is enough to point at the command, even when other games in the
	// directory have none.
	for (const DetectedGame &game : directory.games) {
		if (!game.matchedFiles.empty())
			return howToReport(directory.path);
	}
	return "to report this copy, send these lines with its files' names and sizes: 'tarvex-detect report' has "
	       "no row for it, as its module listed none of its files";
}

// A message's last line break is the end of its text, not an empty line.
std::string withoutFinalBreak(const std::string &message) {
	// Takes off a single break, so a message ending in two still shows one empty line.
	return !message.empty() && message.back() == '\n' ? message.substr(0, message.size() - 1) : message;
}

void printDirectory(std::ostream &out, const DirectoryReport &directory, const TextStyle &style) {
	out << paint(style, kBold, printable(directory.path)) << '\n';
	// A directory that could not be listed is not said to hold no game; its error below tells what
	// happened.
	if (directory.games.empty() && !directory.unreadable)
		out << "  no game found\n";
	printGames(out, directory, style);
	for (const std::string &warning : directory.warnings) {
		out << "  " << paint(style, kYellow, "warning:") << ' ' << printableLines(withoutFinalBreak(warning), "    ") << '\n';
		if (asksForAReport(warning))
			out << "    " << howToReport(directory) << '\n';
	}
	for (const ModuleError &error : directory.errors) {
		// Unreadable directories, and workers that die before they ask any module.
		std::string where = error.engineId.empty() ? "error:" : "error in " + printable(error.engineId) + ":";
		out << "  " << paint(style, kRed, where) << ' ' << printableLines(error.message, "    ") << '\n';
	}
}

// Counts the errors of unreadable directories as well as those raised by modules.
size_t errorCount(const ScanReport &report) {
	size_t errors = 0;
	for (const DirectoryReport &directory : report.directories)
		errors += directory.errors.size();
	return errors;
}

// The modules' word that the run-time engine their fallback hands a
// directory to is not there ("Engine plugin for SCI not present. Fallback
// detection is disabled."): the engine's name, or empty for another text.
const char kMissingEngineStart[] = "Engine plugin for ";
const char kMissingEngineEnd[] = " not present. Fallback detection is disabled.";

std::string missingEngineOf(const std::string &notice) {
	const std::string start = kMissingEngineStart, end = kMissingEngineEnd;
	// The strict size test makes sure a name of at least one character is left and that start and
	// end cannot overlap. For "SCI" the notice has 66 characters; less 18 for the start and 45 for
	// the end, substr takes the 3 in between. The wording must match exactly, or the notice is
	// shown as an ordinary one.
	if (notice.size() <= start.size() + end.size() || notice.compare(0, start.size(), start) != 0 ||
	    notice.compare(notice.size() - end.size(), end.size(), end) != 0)
		return std::string();
	return notice.substr(start.size(), notice.size() - start.size() - end.size());
}

// Every run says it, as no engine comes with this tool: one line for all
// such engines, saying what it means for the user.
std::string missingEnginesLine(const std::vector<std::string> &engines) {
	std::string names;
	// Joins the names as in a sentence: two give "A and B", three give "A, B and C".
	for (size_t i = 0; i < engines.size(); ++i)
		names += (i == 0 ? "" : i + 1 == engines.size() ? " and " : ", ") + printable(engines[i]);
	const bool one = engines.size() == 1;
	return names + ": no engine plugin is installed beside this tool, so " + (one ? "its" : "their") +
	       " fallback detection (for copies no table row knows) does not run";
}

// A variable set to the empty string counts as not set.
bool isSetAndNotEmpty(const char *variable) {
	const char *value = std::getenv(variable);
	return value && value[0];
}

bool terminalWantsColour() {
	const char *term = std::getenv("TERM");
	// An unset TERM does not turn colour off; only the value "dumb" does.
	return isatty(STDOUT_FILENO) && !isSetAndNotEmpty("NO_COLOR") && !(term && std::strcmp(term, "dumb") == 0);
}

} // namespace

TextStyle standardOutputStyle(ColourChoice choice) {
	TextStyle style;
	// The terminal and the environment are looked at for kAuto alone, so kAlways gives colour in a
	// pipe too.
	style.colour = choice == ColourChoice::kAlways || (choice == ColourChoice::kAuto && terminalWantsColour());
	return style;
}

std::string directoryText(const DirectoryReport &directory, const TextStyle &style) {
	std::ostringstream out;
	printDirectory(out, directory, style);
	out << '\n';
	return out.str();
}

void printScanReport(std::ostream &out, const ScanReport &report, const TextStyle &style) {
	for (const DirectoryReport &directory : report.directories)
		out << directoryText(directory, style);
}

ScanCounts countsOf(const ScanReport &report) {
	// fromCache is left at 0, so a summary made from a whole report never mentions the cache.
	return ScanCounts{report.directoriesExamined, report.gamesFound, errorCount(report)};
}

std::string scanSummary(const ScanCounts &counts) {
	const std::string reused = counts.fromCache > 0 ? " (" + std::to_string(counts.fromCache) + " from the cache)" : std::string();
	return plural(counts.directories, "directory", "directories") + " examined" + reused + ", " +
	       plural(counts.games, "game", "games") + " found, " + plural(counts.errors, "error", "errors");
}

void printScanEnd(std::ostream &err, const ScanCounts &counts, const std::vector<std::string> &notices, bool quiet) {
	err << "tarvex-detect: " << scanSummary(counts) << '\n';
	if (!quiet)
		printRunNotices(err, notices);
}

void printScanEnd(std::ostream &err, const ScanReport &report, const std::vector<std::string> &notices, bool quiet) {
	printScanEnd(err, countsOf(report), notices, quiet);
}

std::vector<std::string> noticeLines(const std::vector<std::string> &notices) {
	std::vector<std::string> lines, missingEngines;
	for (const std::string &notice : notices) {
		const std::string engine = missingEngineOf(notice);
		if (!engine.empty()) {
			// Each engine is kept once, in the order first met, however many directories or
			// modules brought the notice up.
			if (std::find(missingEngines.begin(), missingEngines.end(), engine) == missingEngines.end())
				missingEngines.push_back(engine);
			continue;
		}
		lines.push_back("tarvex-detect: notice: " + printableLines(withoutFinalBreak(notice), "  "));
		// A notice belongs to the run and not to one directory, so the advice names "DIR" for the
		// user to fill in.
		if (asksForAReport(notice))
			lines.push_back("tarvex-detect: notice: " + howToReport("DIR"));
	}
	// The merged line comes after all other notices, wherever the originals stood, because the
	// full list of engines is known only now.
	if (!missingEngines.empty())
		lines.push_back("tarvex-detect: notice: " + missingEnginesLine(missingEngines));
	return lines;
}

void printRunNotices(std::ostream &err, const std::vector<std::string> &notices) {
	for (const std::string &line : noticeLines(notices))
		err << line << '\n';
}

void printDirectoryProblems(std::ostream &err, const DirectoryReport &directory) {
	// A report marked unreadable must carry at least one error, as front() on an empty list is
	// undefined. Only that first message is printed, and the path is not added to it here.
	if (directory.unreadable) {
		err << "tarvex-detect: " << printable(directory.errors.front().message) << '\n';
		return;
	}
	const std::string path = printable(directory.path);
	for (const std::string &warning : directory.warnings) {
		err << "tarvex-detect: warning: " << path << ": " << printableLines(withoutFinalBreak(warning), "  ") << '\n';
		if (asksForAReport(warning))
			err << "tarvex-detect: warning: " << path << ": " << howToReport(directory) << '\n';
	}
	for (const ModuleError &error : directory.errors)
		err << "tarvex-detect: " << path << ": " << error.engineId << ": " << printableLines(error.message, "  ") << '\n';
}

void printScanProblems(std::ostream &err, const ScanReport &report, const std::vector<std::string> &notices) {
	for (const DirectoryReport &directory : report.directories)
		printDirectoryProblems(err, directory);
	printRunNotices(err, notices);
}

// The rows file is named only for the kinds that can come from one, and the marker falls back to a
// shorter form when its name is empty. An exact match leaves the switch and gets the empty string,
// which gameRow takes as no cell at all.
std::string matchMarker(const DetectedGame &game) {
	const std::string rowsFile = printable(game.rowsFile.std());
	switch (game.matchKind) {
	case MatchKind::kExact:
		break;
	case MatchKind::kUnknownVariant:
		return rowsFile.empty() ? "(unknown variant)" : "(unknown variant of rows file " + rowsFile + ")";
	case MatchKind::kFileNames:
		return "(file names only)";
	case MatchKind::kOwn:
		return "(engine's own detection)";
	case MatchKind::kRowsFile:
		return rowsFile.empty() ? "(rows file)" : "(rows file " + rowsFile + ")";
	}
	return std::string();
}

std::string gameSummary(const DetectedGame &game) {
	std::string line = game.engineId.std() + ":" + game.gameId.std() + " " + game.description.std();
	if (!game.extra.empty())
		line += " (" + game.extra.std() + ")";
	line += " [";
	line += Common::getLanguageDescription(game.language);
	line += ", ";
	line += Common::getPlatformDescription(game.platform);
	line += "]";
	// Escaping the joined line once covers every part of it, the title and extra included.
	return printable(line);
}

} // namespace TarvexDetect
