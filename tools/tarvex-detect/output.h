#ifndef TOOLS_TARVEX_DETECT_OUTPUT_H
#define TOOLS_TARVEX_DETECT_OUTPUT_H

// What the command-line host prints: readable tables by default, JSON
// documents with --json. Keys keep the order in which they are documented,
// and texts that are not valid UTF-8 (old file names often are not) are
// printed with replacement characters rather than refused.

#include "engines/game.h"
#include "engines/plugins.h"
#include "tools/tarvex-detect/scan.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace TarvexDetect {

using Json = nlohmann::ordered_json;

std::string dumpJson(const Json &document);

// A game record with exactly the keys engineId, gameId, description, extra,
// language, platform, guiOptions, suggestedTarget, supportLevel,
// unsupported, hasUnknownFiles, canBeAdded, matchedFiles, extraEntries.
Json gameToJson(const DetectedGame &game);
// {"directories":[{"path", "games", "warnings", "errors"}]}
Json scanReportToJson(const ScanReport &report);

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
void printScanReport(std::ostream &out, const ScanReport &report);

// The registry tag of an engine: its identifier in upper case.
std::string engineTag(const char *engineId);

} // namespace TarvexDetect

#endif
