/*
 * Turns scan reports, detected games, plugin lists and engine tables into aligned text or JSON
 * values, and carries finished text to standard output. In the readable scan report, names are
 * escaped by printable before TextTable measures and pads them, and colour codes go on last, so
 * that neither upsets the alignment. The JSON builders keep the raw bytes instead: dumpJson and
 * dumpJsonLine replace invalid ones while writing, and hexBytes supplies an exact twin for names
 * that need it. The functions keep no state between calls; writeStandardOutput and
 * flushStandardOutput rely on the stream state of std::cout and on errno to report a lost write.
 */
#include "tools/tarvex-detect/output.h"

#include "common/language.h"
#include "common/platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <unistd.h>

using namespace Scan;

namespace TarvexDetect {

namespace {

// A std::string must not be built from a null pointer, so null becomes the empty string here. JSON
// fields that must tell "absent" from "empty" use textOrNull instead.
std::string text(const char *value) {
	return value ? std::string(value) : std::string();
}

Json textOrNull(const char *value) {
	return value ? Json(value) : Json(nullptr);
}

// Matched files in name order, so that output does not depend on hashing.
std::vector<std::pair<std::string, FileProperties>> sortedFiles(const FilePropertiesMap &files) {
	std::vector<std::pair<std::string, FileProperties>> sorted;
	for (const auto &node : files)
		sorted.emplace_back(node._key.std(), node._value);
	// The names are keys of a map and so distinct; comparing them alone gives one fixed order.
	std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
	return sorted;
}

Json guiOptionsToJson(const Common::String &codes) {
	Json list = Json::array();
	// The step through unsigned char keeps codes from 0x80 up positive: where char is signed, byte
	// 0xE9 would otherwise come out as 4294967273 instead of 233.
	for (char code : codes)
		list.push_back(static_cast<unsigned>(static_cast<unsigned char>(code)));
	return list;
}

Json matchedFilesToJson(const FilePropertiesMap &files) {
	// An ordered_json object keeps insertion order, so the order of sortedFiles is the order in
	// the printed document.
	Json object = Json::object();
	for (const auto &file : sortedFiles(files)) {
		Json properties{{"size", file.second.size}, {"md5", file.second.md5.std()}};
		// Only where the module says how much of the file its digest covers.
		if (file.second.md5Bytes >= 0)
			properties["md5Bytes"] = file.second.md5Bytes;
		// Two names that differ only in invalid bytes can look alike once those bytes are replaced
		// in the dump; the hexadecimal form still tells them apart.
		if (!isValidUtf8(file.first))
			properties["nameHex"] = hexBytes(file.first);
		object[file.first] = properties;
	}
	return object;
}

// The names of the matched files that could not be read, in name order.
std::vector<std::string> unreadFiles(const FilePropertiesMap &files) {
	std::vector<std::string> names;
	for (const auto &file : sortedFiles(files)) {
		if (file.second.unread())
			names.push_back(file.first);
	}
	return names;
}

// The length of the UTF-8 sequence at `at`, or 0 when it is not a valid one
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t utf8SequenceAt(const std::string &text, size_t at) {
	// `at` must lie inside the text: the byte is read unchecked, and the subtraction from the size
	// below would wrap around otherwise.
	unsigned char lead = static_cast<unsigned char>(text[at]);
	if (lead < 0x80)
		return 1;
	size_t length;
	uint32_t codePoint;
	// Lead bytes 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII,
	// and those above 0xF4 because they lie past the last code point. A stray continuation byte
	// (0x80 to 0xBF) also ends in the final branch.
	if (lead >= 0xC2 && lead <= 0xDF) {
		length = 2;
		codePoint = lead & 0x1F;
	} else if (lead >= 0xE0 && lead <= 0xEF) {
		length = 3;
		codePoint = lead & 0x0F;
	} else if (lead >= 0xF0 && lead <= 0xF4) {
		length = 4;
		codePoint = lead & 0x07;
	} else {
		return 0;
	}
	if (text.size() - at < length)
		return 0;
	for (size_t i = 1; i < length; ++i) {
		unsigned char next = static_cast<unsigned char>(text[at + i]);
		if ((next & 0xC0) != 0x80)
			return 0;
		// Each continuation byte adds six bits. For E2 82 AC the value goes from 0x2 to 0x82 to
		// 0x20AC.
		codePoint = (codePoint << 6) | (next & 0x3F);
	}
	// Indexed by sequence length; the first two entries only fill the places of lengths that
	// cannot get here. E0 80 80 decodes to 0, below 0x800, and is refused as overlong; ED A0 80
	// gives 0xD800, a surrogate; F4 90 80 80 gives 0x110000, past the end of Unicode.
	const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
	if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
		return 0;
	return length;
}

std::string escapedByte(unsigned char byte) {
	switch (byte) {
	case '\n':
		return "\\n";
	case '\t':
		return "\\t";
	case '\r':
		return "\\r";
	// The backslash is doubled so that escapes stay unambiguous: a name that really holds a
	// backslash and an n shows as \\n, a line break as \n.
	case '\\':
		return "\\\\";
	default:
		break;
	}
	char buffer[8];
	std::snprintf(buffer, sizeof(buffer), "\\x%02X", byte);
	return buffer;
}

// U+0080 to U+009F, which are encoded as C2 80 to C2 9F and which some terminals obey as control
// codes. The second byte is read unchecked, so call this only where a valid two-byte sequence
// starts, as printable does.
bool isC1Control(const std::string &text, size_t at) {
	return static_cast<unsigned char>(text[at]) == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
}

// Terminal columns a text takes: one per code point.
size_t displayWidth(const std::string &text) {
	// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", stored as C3 A9,
	// adds one column and not two.
	size_t width = 0;
	for (char c : text)
		width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
	return width;
}

const char *const kBold = "\033[1m";
const char *const kGreen = "\033[32m";
const char *const kYellow = "\033[33m";
const char *const kRed = "\033[31m";
const char *const kReset = "\033[0m";

Json extraEntriesToJson(const DetectedGame &game) {
	Json object = Json::object();
	// Walks the separate key list rather than the map, so the entries come out in that list's
	// order; a key without a value in the map is skipped.
	for (const Common::String &key : game.extraEntryKeys) {
		if (game.extraEntries.contains(key))
			object[key.std()] = game.extraEntries.getVal(key).std();
	}
	return object;
}

// The exact bytes of the extra entries whose values are not valid UTF-8 (a
// story file's name, say), which their JSON text holds only with U+FFFD.
Json extraEntriesHexToJson(const DetectedGame &game) {
	Json object = Json::object();
	for (const Common::String &key : game.extraEntryKeys) {
		if (game.extraEntries.contains(key) && !isValidUtf8(game.extraEntries.getVal(key).std()))
			object[key.std()] = hexBytes(game.extraEntries.getVal(key).std());
	}
	return object;
}

// A table whose columns are padded to their widest cell; the last column is
// left ragged so that long titles do not push trailing blanks. A column may
// be coloured; the padding is measured without the colour.
class TextTable {
public:
	void addRow(std::vector<std::string> row) { _rows.push_back(std::move(row)); }
	void colourColumn(size_t column, const char *colour) { _colours.emplace_back(column, colour); }

	void print(std::ostream &out, const std::string &indent = std::string()) const {
		// The first pass finds the widest cell of each column, the second pads to it. Rows may
		// differ in length, as those of gameRow do, so the list of widths grows to the longest
		// row.
		std::vector<size_t> widths;
		for (const auto &row : _rows) {
			if (widths.size() < row.size())
				widths.resize(row.size(), 0);
			for (size_t i = 0; i < row.size(); ++i)
				widths[i] = std::max(widths[i], displayWidth(row[i]));
		}
		for (const auto &row : _rows) {
			std::string line = indent;
			for (size_t i = 0; i < row.size(); ++i) {
				line += coloured(i, row[i]);
				// Two blanks separate columns. With cells "ab" and "abcd" in one column its width
				// is 4, so "ab" is followed by 4 - 2 + 2 = 4 blanks and "abcd" by 2. The
				// subtraction cannot go below zero, since the width is the maximum over these same
				// cells.
				if (i + 1 < row.size())
					line += std::string(widths[i] - displayWidth(row[i]) + 2, ' ');
			}
			// Needed when the last cells of a row are empty, such as the target cell of a game
			// without a preferred target: the padding before them would otherwise end the line.
			while (!line.empty() && line.back() == ' ')
				line.pop_back();
			out << line << '\n';
		}
	}

private:
	std::string coloured(size_t column, const std::string &cell) const {
		for (const auto &colour : _colours) {
			if (colour.first == column && !cell.empty())
				return colour.second + cell + kReset;
		}
		return cell;
	}

	std::vector<std::vector<std::string>> _rows;
	std::vector<std::pair<size_t, const char *>> _colours;
};

std::string paint(const TextStyle &style, const char *colour, const std::string &text) {
	return style.colour ? colour + text + kReset : text;
}

// Only a count of exactly 1 takes the singular, so zero gives "0 games".
std::string plural(size_t count, const char *one, const char *many) {
	return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string hexChannel(uint32_t channel) {
	char buffer[16];
	std::snprintf(buffer, sizeof(buffer), "0x%08x", channel);
	return buffer;
}

std::vector<std::string> gameRow(const DetectedGame &game) {
	// The target cell is kept even when empty, so that "(unsupported)" is the seventh cell in
	// whichever row has it and lines up across games.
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
	return row;
}

// "md5 D", or "md5 of the first N bytes D" when the digest leaves some of
// the file out, so that a digest of the whole file is not expected to agree.
std::string digestCell(const FileProperties &file) {
	// With 5000 digested bytes, a file of 12000 gets the longer wording; a file of 3000 was
	// covered whole and gets the short one. A negative count means the extent is not known, which
	// also gives the short form.
	if (file.md5Bytes >= 0 && file.md5Bytes < file.size)
		return "md5 of the first " + std::to_string(file.md5Bytes) + " bytes " + file.md5.std();
	return "md5 " + file.md5.std();
}

void printUnknownVariant(std::ostream &out, const DetectedGame &game, const std::string &path, const TextStyle &style) {
	out << "    " << paint(style, kYellow, "unknown variant:")
	    << " these are the values to report ('tarvex-detect report " << printable(path) << "' prints them as a row)\n";
	TextTable files;
	for (const auto &file : sortedFiles(game.matchedFiles)) {
		// A file that could not be read has no size or digest worth reporting, so its row says so
		// in place of both.
		if (file.second.unread())
			files.addRow({printable(file.first), "could not be read"});
		else
			files.addRow({printable(file.first), std::to_string(file.second.size) + " bytes", digestCell(file.second)});
	}
	files.print(out, "      ");
}

// A game recognised although some of its files could not be read says so.
void printUnreadFiles(std::ostream &out, const DetectedGame &game) {
	const std::vector<std::string> names = unreadFiles(game.matchedFiles);
	// For an unknown variant printUnknownVariant already marks the unreadable files in its own
	// list, so they are not named twice.
	if (names.empty() || game.hasUnknownFiles)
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
	// All games are laid out first so that they share column widths, then the text is read back
	// line by line to slip each game's details in below its row. This needs exactly one line per
	// game, in the order of directory.games: a cell with a raw line break would shift every later
	// game.
	std::ostringstream table;
	all.print(table);
	std::istringstream lines(table.str());
	for (const DetectedGame &game : directory.games) {
		std::string line;
		std::getline(lines, line);
		std::string id = printable(game.engineId.std() + ":" + game.gameId.std());
		// The table has no indent, so the line starts with the id, which must be built just as in
		// gameRow. Its bytes are cut off and put back in colour; as the padding was done before,
		// the colour codes do not disturb the columns.
		out << "  " << paint(style, kGreen, id) << line.substr(id.size()) << '\n';
		printUnreadFiles(out, game);
		if (game.hasUnknownFiles)
			printUnknownVariant(out, game, directory.path, style);
	}
}

// A message of several lines keeps them, each escaped and the later ones
// indented below the first, so that none can pass for a line of its own.
std::string printableLines(const std::string &message, const std::string &indent) {
	// The text is split at line breaks before it is escaped, since printable would turn the breaks
	// themselves into a visible \n. With an indent of four blanks, "a", a break and "b" give "a"
	// and, on the next line, four blanks and "b".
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
	// Matches the modules' wording literally and with regard to case; a message phrased otherwise
	// simply gets no instructions after it.
	return message.find("to the team") != std::string::npos;
}

const char kRowsGuide[] = "ROWS.md (in share/doc/tarvex/, or docs/ of the sources)";

std::string howToReport(const std::string &path) {
	return "to report this copy, run 'tarvex-detect report " + printable(path) + "' and see " + kRowsGuide;
}

// `report` writes a row only for a copy whose files its module listed.
std::string howToReport(const DirectoryReport &directory) {
	// One game with listed files is enough for the `report` command to be suggested for the
	// directory.
	for (const DetectedGame &game : directory.games) {
		if (!game.matchedFiles.empty())
			return howToReport(directory.path);
	}
	return "to report this copy, send these lines with its files' names and sizes: 'tarvex-detect report' has "
	       "no row for it, as its module listed none of its files";
}

// A message's last line break is the end of its text, not an empty line.
std::string withoutFinalBreak(const std::string &message) {
	// Removes one break at most: a message ending in two keeps the first and so shows an empty
	// last line.
	return !message.empty() && message.back() == '\n' ? message.substr(0, message.size() - 1) : message;
}

void printDirectory(std::ostream &out, const DirectoryReport &directory, const TextStyle &style) {
	out << paint(style, kBold, printable(directory.path)) << '\n';
	// An unreadable directory was not searched, so only its error is shown, without the claim that
	// it holds no game.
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
	// The length test keeps the two fixed parts from overlapping and ensures that at least one
	// character is left between them. An empty result can therefore only mean "some other text",
	// which noticeLines relies on.
	if (notice.size() <= start.size() + end.size() || notice.compare(0, start.size(), start) != 0 ||
	    notice.compare(notice.size() - end.size(), end.size(), end) != 0)
		return std::string();
	return notice.substr(start.size(), notice.size() - start.size() - end.size());
}

// Every run says it, as no engine comes with this tool: one line for all
// such engines, saying what it means for the user.
std::string missingEnginesLine(const std::vector<std::string> &engines) {
	// Names are joined as in "A, B and C": nothing before the first, " and " before the last, a
	// comma before the others. The caller passes at least one name.
	std::string names;
	for (size_t i = 0; i < engines.size(); ++i)
		names += (i == 0 ? "" : i + 1 == engines.size() ? " and " : ", ") + printable(engines[i]);
	const bool one = engines.size() == 1;
	return names + ": no engine plugin is installed beside this tool, so " + (one ? "its" : "their") +
	       " fallback detection (for copies no table row knows) does not run";
}

} // namespace

std::vector<std::string> noticeLines(const std::vector<std::string> &notices) {
	std::vector<std::string> lines, missingEngines;
	for (const std::string &notice : notices) {
		// Notices about missing engines are held back, each engine once in the order first met,
		// and joined into a single line after all the others. The rest keep their order.
		const std::string engine = missingEngineOf(notice);
		if (!engine.empty()) {
			if (std::find(missingEngines.begin(), missingEngines.end(), engine) == missingEngines.end())
				missingEngines.push_back(engine);
			continue;
		}
		lines.push_back("tarvex-detect: notice: " + printableLines(withoutFinalBreak(notice), "  "));
		if (asksForAReport(notice))
			lines.push_back("tarvex-detect: notice: " + howToReport("DIR"));
	}
	if (!missingEngines.empty())
		lines.push_back("tarvex-detect: notice: " + missingEnginesLine(missingEngines));
	return lines;
}

void printRunNotices(std::ostream &err, const std::vector<std::string> &notices) {
	for (const std::string &line : noticeLines(notices))
		err << line << '\n';
}

// errno is cleared so that a value found after a failure comes from this write and not from some
// earlier call. If the stream has already failed, nothing is written and the flush below throws.
void writeStandardOutput(const std::string &text) {
	if (std::cout) {
		errno = 0;
		std::cout << text;
	}
	flushStandardOutput();
}

// The stream's failure state is not cleared here, so once output has been lost, each later call
// throws as well.
void flushStandardOutput() {
	if (std::cout) {
		errno = 0;
		std::cout.flush();
		if (std::cout)
			return;
	}
	// After an earlier failure, errno is what that write left, unless
	// something since replaced it.
	int error = errno ? errno : EIO;
	throw OutputError(std::string("cannot write to standard output: ") + std::strerror(error));
}

std::string dumpJson(const Json &document) {
	return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

// An indent of -1 selects the library's compact form. Line breaks inside strings are escaped by
// JSON itself, so a record stays on one line.
std::string dumpJsonLine(const Json &document) {
	return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void printScanProblems(std::ostream &err, const ScanReport &report, const std::vector<std::string> &notices) {
	for (const DirectoryReport &directory : report.directories) {
		const std::string path = printable(directory.path);
		// The path's own error replaces everything else for such a directory. Whoever sets
		// `unreadable` must also add at least one error, because front() needs one.
		if (directory.unreadable) {
			err << "tarvex-detect: " << printable(directory.errors.front().message) << '\n';
			continue;
		}
		for (const std::string &warning : directory.warnings) {
			err << "tarvex-detect: warning: " << path << ": " << printableLines(withoutFinalBreak(warning), "  ") << '\n';
			if (asksForAReport(warning))
				err << "tarvex-detect: warning: " << path << ": " << howToReport(directory) << '\n';
		}
		for (const ModuleError &error : directory.errors)
			err << "tarvex-detect: " << path << ": " << error.engineId << ": " << printableLines(error.message, "  ") << '\n';
	}
	printRunNotices(err, notices);
}

std::string engineTag(const char *engineId) {
	std::string tag = text(engineId);
	// toupper is defined only for values of unsigned char and EOF, hence the cast of a possibly
	// negative char.
	for (char &c : tag)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	return tag;
}

Json gameToJson(const DetectedGame &game) {
	Json record{
		{"engineId", game.engineId.std()},
		{"gameId", game.gameId.std()},
		{"description", game.description.std()},
		{"extra", game.extra.std()},
		{"language", game.language},
		{"languageCode", text(Common::getLanguageCode(game.language))},
		{"platform", game.platform},
		{"platformCode", text(Common::getPlatformCode(game.platform))},
		{"guiOptions", guiOptionsToJson(game.guiOptions)},
		{"suggestedTarget", game.preferredTarget.std()},
		{"supportLevel", static_cast<int>(game.gameSupportLevel)},
		{"unsupported", game.unsupported},
		{"hasUnknownFiles", game.hasUnknownFiles},
		{"canBeAdded", game.canBeAdded},
		{"matchedFiles", matchedFilesToJson(game.matchedFiles)},
		{"unreadableFiles", unreadFiles(game.matchedFiles)},
		{"extraEntries", extraEntriesToJson(game)},
	};
	// Added only when some value needs it, and last, so that the keys before it are the same in
	// every record.
	if (Json hex = extraEntriesHexToJson(game); !hex.empty())
		record["extraEntriesHex"] = hex;
	return record;
}

Json directoryToJson(const DirectoryReport &directory) {
	Json games = Json::array();
	for (const DetectedGame &game : directory.games)
		games.push_back(gameToJson(game));
	Json errors = Json::array();
	for (const ModuleError &error : directory.errors) {
		// Null is kept for a directory that could not be read. An error in a readable directory
		// keeps its engineId even when that is empty, as it is for a worker that died before
		// asking a module.
		Json engineId = directory.unreadable ? Json(nullptr) : Json(error.engineId);
		errors.push_back(Json{{"engineId", engineId}, {"message", error.message}});
	}
	Json record{{"path", directory.path}};
	// Must come before the keys below: ordered_json prints keys in the order they are added, and
	// this one belongs next to the path.
	if (!isValidUtf8(directory.path))
		record["pathHex"] = hexBytes(directory.path);
	record["games"] = games;
	record["warnings"] = directory.warnings;
	record["errors"] = errors;
	return record;
}

// The notices go in as the modules gave them; merging those about missing engines and adding
// instructions is left to noticeLines, for readable output.
Json scanReportToJson(const ScanReport &report, const std::vector<std::string> &notices) {
	Json directories = Json::array();
	for (const DirectoryReport &directory : report.directories)
		directories.push_back(directoryToJson(directory));
	return Json{{"directories", directories}, {"notices", notices}};
}

Json noticesToJson(const std::vector<std::string> &notices) {
	return Json{{"notices", notices}};
}

// Moves from sequence to sequence until one is refused; an empty text counts as valid.
bool isValidUtf8(const std::string &text) {
	for (size_t at = 0; at < text.size();) {
		size_t length = utf8SequenceAt(text, at);
		if (length == 0)
			return false;
		at += length;
	}
	return true;
}

std::string hexBytes(const std::string &bytes) {
	static const char kDigits[] = "0123456789abcdef";
	std::string hex;
	for (char c : bytes) {
		unsigned char byte = static_cast<unsigned char>(c);
		// The high half of the byte comes first, so 0xE9 gives "e9". A signed char would make a
		// negative index here, hence the conversion above.
		hex += kDigits[byte >> 4];
		hex += kDigits[byte & 0x0F];
	}
	return hex;
}

std::string printable(const std::string &text) {
	std::string shown;
	for (size_t at = 0; at < text.size();) {
		size_t length = utf8SequenceAt(text, at);
		unsigned char byte = static_cast<unsigned char>(text[at]);
		// Only one-byte sequences are tested here, so DEL and the backslash are caught with the
		// controls below 0x20, while longer characters pass unless they are C1 controls.
		bool control = length == 1 && (byte < 0x20 || byte == 0x7F || byte == '\\');
		if (length == 0 || control || (length == 2 && isC1Control(text, at))) {
			// An invalid byte is escaped alone and the walk resumes at the next one, so the loop
			// always advances and valid text after it survives: 41 FF 42 shows as A\xFFB. A C1
			// control has both bytes escaped, so C2 9B shows as \xC2\x9B.
			length = length == 0 ? 1 : length;
			for (size_t i = 0; i < length; ++i)
				shown += escapedByte(static_cast<unsigned char>(text[at + i]));
		} else {
			shown.append(text, at, length);
		}
		at += length;
	}
	return shown;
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
	// Escaping the joined line gives the same result as escaping each part, because the separators
	// are plain ASCII that printable leaves alone and that cannot complete a broken sequence.
	return printable(line);
}

namespace {

bool isSetAndNotEmpty(const char *variable) {
	const char *value = std::getenv(variable);
	return value && value[0];
}

bool terminalWantsColour() {
	const char *term = std::getenv("TERM");
	// An unset TERM does not forbid colour; only the value "dumb" does.
	return isatty(STDOUT_FILENO) && !isSetAndNotEmpty("NO_COLOR") && !(term && std::strcmp(term, "dumb") == 0);
}

} // namespace

TextStyle standardOutputStyle(ColourChoice choice) {
	TextStyle style;
	// The terminal and the environment are consulted for kAuto alone, so an explicit choice
	// overrides NO_COLOR.
	style.colour = choice == ColourChoice::kAlways || (choice == ColourChoice::kAuto && terminalWantsColour());
	return style;
}

namespace {

// The host's word for a plugin type; every engine's entry is an engine's
// detection module, the plugin itself a detection plugin.
const char *pluginTypeName(PluginType type) {
	// There is no default label, so compilers that check enum switches can point out a type added
	// later; until it is handled, it is shown as "unknown".
	switch (type) {
	case kPluginTypeEngineDetection:
		return "engine-detection";
	case kPluginTypeEngine:
		return "engine";
	case kPluginTypeMusic:
		return "music";
	case kPluginTypeDetection:
		return "detection";
	}
	return "unknown";
}

} // namespace

Json registryToJson(const PluginList &plugins) {
	Json list = Json::array();
	// Positions count from 1 in list order, as in printRegistry, so a number means the same plugin
	// in both outputs.
	int position = 0;
	for (const Plugin *plugin : plugins) {
		++position;
		list.push_back(Json{
			{"position", position},
			{"tag", engineTag(plugin->getEngineId())},
			{"engineId", text(plugin->getEngineId())},
			{"name", text(plugin->getName())},
			{"pluginType", static_cast<int>(plugin->getType())},
			{"pluginTypeName", pluginTypeName(plugin->getType())},
		});
	}
	return list;
}

Json gameDescriptorToJson(const PlainGameDescriptor &game) {
	// A null gameId marks an empty descriptor, which becomes JSON null. gamesToJson leaves such
	// entries out instead of listing nulls.
	if (!game.gameId)
		return nullptr;
	return Json{{"gameId", game.gameId}, {"description", textOrNull(game.description)}};
}

Json gamesToJson(const PlainGameList &games) {
	Json list = Json::array();
	for (const PlainGameDescriptor &game : games) {
		if (game.gameId)
			list.push_back(gameDescriptorToJson(game));
	}
	return list;
}

Json channelsToJson(const DebugChannelInfo *channels) {
	if (!channels)
		return nullptr;
	Json list = Json::array();
	// The array carries no length: it must end with an entry whose name is null, or the loop runs
	// past it. The same holds for printChannels.
	for (const DebugChannelInfo *channel = channels; channel->name; ++channel)
		list.push_back(Json{{"channel", channel->channel}, {"name", channel->name}, {"description", textOrNull(channel->description)}});
	return list;
}

Json optionsToJson(const ExtraOptionList &options) {
	Json list = Json::array();
	for (const ExtraOptionInfo &option : options) {
		list.push_back(Json{
			{"label", textOrNull(option.label)},
			{"tooltip", textOrNull(option.tooltip)},
			{"configKey", textOrNull(option.configKey)},
			{"defaultValue", option.defaultValue},
		});
	}
	return list;
}

void printRegistry(std::ostream &out, const PluginList &plugins) {
	TextTable table;
	// The headings are an ordinary first row, so they count towards the column widths.
	table.addRow({"#", "TAG", "ENGINE", "TYPE", "NAME"});
	int position = 0;
	for (const Plugin *plugin : plugins) {
		++position;
		table.addRow({std::to_string(position), engineTag(plugin->getEngineId()), text(plugin->getEngineId()),
		              pluginTypeName(plugin->getType()), text(plugin->getName())});
	}
	table.print(out);
}

void printGames(std::ostream &out, const PlainGameList &games) {
	TextTable table;
	table.addRow({"GAME", "TITLE"});
	for (const PlainGameDescriptor &game : games) {
		if (game.gameId)
			table.addRow({game.gameId, text(game.description)});
	}
	table.print(out);
}

void printGameDescriptor(std::ostream &out, const PlainGameDescriptor &game) {
	out << text(game.gameId) << "  " << text(game.description) << '\n';
}

void printChannels(std::ostream &out, const DebugChannelInfo *channels) {
	if (!channels) {
		out << "This engine has no debug channels of its own.\n";
		return;
	}
	TextTable table;
	table.addRow({"CHANNEL", "NAME", "DESCRIPTION"});
	for (const DebugChannelInfo *channel = channels; channel->name; ++channel)
		table.addRow({hexChannel(channel->channel), channel->name, text(channel->description)});
	table.print(out);
}

void printOptions(std::ostream &out, const ExtraOptionList &options) {
	if (options.empty()) {
		out << "No extra game options.\n";
		return;
	}
	TextTable table;
	table.addRow({"KEY", "DEFAULT", "LABEL", "TOOLTIP"});
	for (const ExtraOptionInfo &option : options)
		table.addRow({text(option.configKey), option.defaultValue ? "on" : "off", text(option.label), text(option.tooltip)});
	table.print(out);
}

void printScanReport(std::ostream &out, const ScanReport &report, const TextStyle &style) {
	for (const DirectoryReport &directory : report.directories) {
		printDirectory(out, directory, style);
		out << '\n';
	}
}

std::string scanSummary(const ScanReport &report) {
	// One directory, no games and two errors read "1 directory examined, 0 games found, 2 errors".
	// The errors are counted from the directories, the other two numbers come from the report.
	return plural(report.directoriesExamined, "directory", "directories") + " examined, " +
	       plural(report.gamesFound, "game", "games") + " found, " + plural(errorCount(report), "error", "errors");
}

void printScanEnd(std::ostream &err, const ScanReport &report, const std::vector<std::string> &notices, bool quiet) {
	err << "tarvex-detect: " << scanSummary(report) << '\n';
	// `quiet` drops the notices only; the summary line is printed either way.
	if (!quiet)
		printRunNotices(err, notices);
}

} // namespace TarvexDetect
