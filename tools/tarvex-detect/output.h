#ifndef TOOLS_TARVEX_DETECT_OUTPUT_H
#define TOOLS_TARVEX_DETECT_OUTPUT_H

// What the command-line host prints: readable tables by default, JSON
// documents with --json. Keys keep the order in which they are documented.
// In JSON, texts that are not valid UTF-8 (old file names often are not)
// are printed with replacement characters rather than refused, and the
// names among them also carry their exact bytes in hexadecimal. In text,
// control characters and invalid bytes are escaped, so that no name can
// forge a line.

#include "engines/game.h"
#include "engines/plugins.h"
#include "tools/tarvex-detect/cli.h"
#include "scan/scan.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace TarvexDetect {

using Json = nlohmann::ordered_json;

// Standard output could not be written (a full disk, a closed descriptor).
// A reader that goes away ends the program by SIGPIPE instead, quietly, as
// `head` expects.
class OutputError : public std::runtime_error {
public:
	using std::runtime_error::runtime_error;
};
// Flushes standard output; throws OutputError, with the system's reason,
// when anything written to it so far was lost.
void flushStandardOutput();
// Writes and flushes; throws OutputError as flushStandardOutput does.
void writeStandardOutput(const std::string &text);

std::string dumpJson(const Json &document);
// The same on one line, without a line break.
std::string dumpJsonLine(const Json &document);

// A game record with exactly the keys engineId, gameId, description, extra,
// language, languageCode, platform, platformCode, guiOptions,
// suggestedTarget, supportLevel, unsupported, hasUnknownFiles, canBeAdded,
// matchedFiles ({name: {size, md5, md5Bytes}}, md5Bytes left out when the
// module does not say), unreadableFiles (the names among them that could
// not be read), extraEntries, and after them extraEntriesHex ({key: the
// value's bytes in hexadecimal}) for the values that are not valid UTF-8.
Json gameToJson(const DetectedGame &game);
// {"path", "games", "warnings", "errors"}, with "pathHex" after "path" when
// the path is not valid UTF-8. An unreadable directory's error has a null
// engineId.
Json directoryToJson(const Scan::DirectoryReport &directory);
// {"directories": [directory, ...], "notices": [text, ...]}
Json scanReportToJson(const Scan::ScanReport &report, const std::vector<std::string> &notices = {});
// {"notices": [text, ...]}, the last line of an NDJSON scan.
Json noticesToJson(const std::vector<std::string> &notices);

bool isValidUtf8(const std::string &text);
// Every byte as two lower-case hexadecimal digits.
std::string hexBytes(const std::string &bytes);
// The text with backslashes, control characters (\n, \t, \r, \xHH) and
// bytes that are not valid UTF-8 (\xHH) escaped.
std::string printable(const std::string &text);
// "engine:gameId title (extra) [language, platform]"
std::string gameSummary(const DetectedGame &game);

Json registryToJson(const PluginList &plugins);
Json gamesToJson(const PlainGameList &games);
// {gameId, description}, or null for an empty descriptor.
Json gameDescriptorToJson(const PlainGameDescriptor &game);
// [{channel, name, description}], or null when the engine has no channel list.
Json channelsToJson(const DebugChannelInfo *channels);
Json optionsToJson(const ExtraOptionList &options);

void printRegistry(std::ostream &out, const PluginList &plugins);
void printGames(std::ostream &out, const PlainGameList &games);
void printGameDescriptor(std::ostream &out, const PlainGameDescriptor &game);
void printChannels(std::ostream &out, const DebugChannelInfo *channels);
void printOptions(std::ostream &out, const ExtraOptionList &options);
struct TextStyle {
	bool colour = false;
};
// Whether standard output gets colour: --color=always and never decide;
// auto colours a terminal unless NO_COLOR is set and not empty or TERM is
// "dumb".
TextStyle standardOutputStyle(ColourChoice choice);

// Per directory its games, unknown variants' files, warnings and errors.
void printScanReport(std::ostream &out, const Scan::ScanReport &report, const TextStyle &style = TextStyle());
// "N directories examined, N games found, N errors".
std::string scanSummary(const Scan::ScanReport &report);
// What ends a readable scan, on `err`: the summary line, then the run's
// notices unless `quiet`.
void printScanEnd(std::ostream &err, const Scan::ScanReport &report, const std::vector<std::string> &notices, bool quiet);

// The run's notices as lines for standard error, each "tarvex-detect:
// notice: ...": the modules' word that a run-time engine is missing (no
// engine comes with this tool) becomes one line naming those engines and
// what it means; a message asking to report a copy is followed by how to.
std::vector<std::string> noticeLines(const std::vector<std::string> &notices);
void printRunNotices(std::ostream &err, const std::vector<std::string> &notices);

// For the commands whose standard output is not the scan itself (add,
// report): on `err`, each path that could not be listed with its reason,
// each directory's warnings and module errors, then the run's notices, once.
void printScanProblems(std::ostream &err, const Scan::ScanReport &report, const std::vector<std::string> &notices);

// The registry tag of an engine: its identifier in upper case.
std::string engineTag(const char *engineId);

} // namespace TarvexDetect

#endif
