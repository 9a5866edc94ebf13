#ifndef TOOLS_TARVEX_DETECT_JSON_RECORDS_H
#define TOOLS_TARVEX_DETECT_JSON_RECORDS_H

// The JSON records of --json and --ndjson. Keys keep the order in which
// they are documented. Texts that are not valid UTF-8 (old file names often
// are not) are printed with replacement characters rather than refused, and
// the names among them also carry their exact bytes in hexadecimal.

#include "engines/game.h"
#include "engines/plugins.h"
#include "scan/scan.h"
#include "tools/tarvex-detect/json-writer.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace TarvexDetect {

using Json = nlohmann::ordered_json;

// Indented by two, invalid UTF-8 replaced.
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
// {"path", "archive", "pathInArchive", "games", "warnings", "errors"}, with
// "pathHex" after "path" when the path is not valid UTF-8. "archive" is null
// for a directory on disk, else the archive chain of its location outermost
// first (the archive file's path, then each nested archive's path inside the
// one before); "pathInArchive" null, or the path inside the innermost archive
// ("" for its top). "archiveHex" (a list like "archive") and
// "pathInArchiveHex" follow them where a part is not valid UTF-8. An
// unreadable directory's error has a null engineId; its games are
// gameToJson's records. Written straight into `out` (which must be where a
// value goes) as dumpJson or dumpJsonLine would print the record built with
// the JSON library, without building it first: the form of the records a
// scan prints by the thousand.
void writeDirectoryRecord(JsonWriter &out, const Scan::DirectoryReport &directory);

// Adds "archive" and "pathInArchive" of a location (null for one on disk),
// each followed by its hex form where a part is not valid UTF-8.
void addArchiveKeys(Json &record, const std::string &location);
// {"notices": [text, ...]}, the last line of an NDJSON scan.
Json noticesToJson(const std::vector<std::string> &notices);

// [{position, tag, engineId, name, pluginType, pluginTypeName}]
Json registryToJson(const PluginList &plugins);
Json gamesToJson(const PlainGameList &games);
// {gameId, description}, or null for an empty descriptor.
Json gameDescriptorToJson(const PlainGameDescriptor &game);
// [{channel, name, description}], or null when the engine has no channel list.
Json channelsToJson(const DebugChannelInfo *channels);
// [{label, tooltip, configKey, defaultValue}]
Json optionsToJson(const ExtraOptionList &options);

} // namespace TarvexDetect

#endif
