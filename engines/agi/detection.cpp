/*
 * Detects AGI games through the table matcher and, for copies no table row names, builds a match
 * from file names and a single *.wag project file. The fallback scans the listing once, lets the
 * names choose a description and interpreter version, lets the project file override them, then
 * checks the version and reports. Its const methods share fallbackRecord, so it is reset before
 * any step writes to it and its version is settled before the match is taken. The wording travels
 * separately in a local Texts until reportMatch copies it into the record.
 */
#include "engines/agi/detection.h"

#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "common/system.h"
#include "common/textconsole.h"
#include "engines/agi/wagparser.h"

#include <cstring>

namespace {

// Each channel is a separate bit, so channels can be combined in one mask; the row with a null
// name ends the list.
const DebugChannelInfo agiDebugChannels[] = {
	{1, "Main", "Generic debug level"},
	{2, "Resources", "Resources debugging"},
	{4, "Sprites", "Sprites debugging"},
	{8, "Inventory", "Inventory debugging"},
	{16, "Input", "Input events debugging"},
	{32, "Menu", "Menu debugging"},
	{64, "Scripts", "Scripts debugging"},
	{128, "Sound", "Sound debugging"},
	{256, "Text", "Text output debugging"},
	{512, "Savegame", "Saving & restoring game debugging"},
	{0, nullptr, nullptr}
};

const char *const kFallbackGameId = "agi-fanmade";
const uint32_t kFanmadeFeature = 0x10;
const uint16_t kDefaultInterpreterVersion = 0x2917;
const uint16_t kV3InterpreterVersion = 0x3149;
// Both bounds are inclusive. Within them kFirstV3InterpreterVersion splits the generations: 0x2FFF
// still counts as generation 2, 0x3000 as generation 3.
const uint16_t kLowestInterpreterVersion = 0x2000;
const uint16_t kHighestInterpreterVersion = 0x3FFF;
const uint16_t kFirstV3InterpreterVersion = 0x3000;

// Every generation 2 game has these files.
const char *const kV2FileNames[] = {"logdir", "object", "picdir", "snddir", "viewdir", "vol.0", "words.tok"};

// A generation 3 game names its directory and volume files with a prefix
// of at most this many characters ("kq4dir", "kq4vol.0").
const size_t kV3PrefixLimit = 8;
const char *const kV3VolumeSuffix = "vol.0";

// Palette files "pal.100" to "pal.109" mark a game for the AGIPAL extension.
const int kFirstPaletteFile = 100;
const int kLastPaletteFile = 109;

Agi::AgiGameRecord initialFallbackRecord() {
	Agi::AgiGameRecord record = {};
	// Empty rather than null, since a null gameId is what marks the end row of a table.
	// reportMatch fills in the real id and extra text.
	record.desc.gameId = "";
	record.desc.extra = "";
	record.desc.files[0] = ADFileEntry{nullptr, 0, nullptr, -1};
	record.desc.language = Common::UNK_LANG;
	record.desc.platform = Common::kPlatformDOS;
	record.desc.flags = kGameFlagNone;
	// The option macros are adjacent string literals that join into one string, so no commas
	// belong between them.
	record.desc.guiOptions = GUIO_GAMEOPTION1 GUIO_GAMEOPTION3 GUIO_GAMEOPTION4 GUIO_GAMEOPTION5;
	record.gameCode = Agi::kGameCodeFanmade;
	record.interpreterKind = Agi::kInterpreterV2;
	record.featureFlags = kFanmadeFeature;
	record.interpreterVersion = kDefaultInterpreterVersion;
	return record;
}

} // namespace

// The row size passed on is that of the whole AgiGameRecord, not of the plain ADGameDescription,
// because table walks step by it; engineFields describes the numbers that follow the common part.
AgiMetaEngineDetection::AgiMetaEngineDetection()
	: AdvancedMetaEngineDetection(Agi::agiGameDescriptions, sizeof(Agi::AgiGameRecord), Agi::agiGames, Agi::agiOptionsList),
	  fallbackRecord(initialFallbackRecord()) {
	engineFields = Agi::agiEngineFields;
	defaultGuiOptions = GUIO_NOSPEECH;
}

const DebugChannelInfo *AgiMetaEngineDetection::getDebugChannels() const {
	return agiDebugChannels;
}

ADDetectedGame AgiMetaEngineDetection::fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
                                                      ADDetectedGameExtraInfo **extraInfo) const {
	Agi::AgiGameRecord &record = fallbackRecord.reset();
	Texts texts;
	texts.gameId = kFallbackGameId;

	const ListingScan scan = scanListing(fslist);
	// Generation 2 is tried first, and its check writes the description only on success, so a
	// failed attempt leaves nothing behind for the generation 3 branch.
	bool matchedByNames = matchesV2Names(scan.names, texts.description);
	if (!matchedByNames && matchesV3Names(scan.names)) {
		matchedByNames = true;
		texts.description = "Unknown v3 Game";
		record.interpreterVersion = kV3InterpreterVersion;
	}

	bool matchedByProject = false;
	// A project file counts only when it is the sole one. It can then make a match by itself, even
	// if none of the expected game files are present.
	if (scan.projectFileCount == 1)
		matchedByProject = applyProjectFile(scan.projectFile, texts);
	else if (scan.projectFileCount > 1)
		warning("More than one (%d) *.wag files found. WAG files ignored", scan.projectFileCount);

	// Must follow both sources of a version, since the project file may have replaced the one set
	// from the names.
	checkInterpreterVersion();

	if (!matchedByNames && !matchedByProject)
		return ADDetectedGame();
	return reportMatch(texts);
}

AgiMetaEngineDetection::ListingScan AgiMetaEngineDetection::scanListing(const Common::FSList &fslist) {
	ListingScan scan;
	for (const Common::FSNode &node : fslist) {
		if (node.isDirectory())
			continue;
		// Lower case here is what lets the later lookups use lower-case literals whatever the case
		// on disk.
		const Common::String name = node.getName().lowercased();
		scan.names[name] = 1;
		if (name.hasSuffix(".wag")) {
			// With several project files this keeps the last one, which goes unused because the
			// count is then above 1.
			scan.projectFile = node;
			++scan.projectFileCount;
		}
	}
	return scan;
}

bool AgiMetaEngineDetection::matchesV2Names(const NameSet &names, Common::String &description) {
	for (const char *name : kV2FileNames) {
		if (!names.contains(name))
			return false;
	}
	description = "Unknown v2 Game";
	for (int n = kFirstPaletteFile; n <= kLastPaletteFile; ++n) {
		if (names.contains(Common::String::format("pal.%d", n))) {
			description = "Unknown v2 AGIPAL Game";
			break;
		}
	}
	return true;
}

// Looks for a volume file and a directory file sharing a prefix: "kq4vol.0" has 8 characters, less
// 5 for the suffix leaves "kq4", so "kq4dir" must exist. One such pair is enough.
bool AgiMetaEngineDetection::matchesV3Names(const NameSet &names) {
	if (!names.contains("object") || !names.contains("words.tok"))
		return false;
	const size_t suffixLength = std::strlen(kV3VolumeSuffix);
	for (const auto &entry : names) {
		const Common::String &name = entry._key;
		if (!name.hasSuffix(kV3VolumeSuffix))
			continue;
		// A bare "vol.0" has no prefix and keeps its full length, so it asks for "vol.0dir"; a
		// file named just "dir" does not satisfy it. Longer prefixes are cut to 8 characters
		// before the lookup.
		size_t prefixLength = name.size() > suffixLength ? name.size() - suffixLength : name.size();
		if (prefixLength > kV3PrefixLimit)
			prefixLength = kV3PrefixLimit;
		if (names.contains(name.substr(0, prefixLength) + "dir"))
			return true;
	}
	return false;
}

// Returns true once the file parses, even if it holds none of the wanted properties; whatever is
// absent keeps the value set from the names or the defaults.
bool AgiMetaEngineDetection::applyProjectFile(const Common::FSNode &node, Texts &texts) const {
	Agi::WagFileParser parser;
	if (!parser.parse(node))
		return false;

	const Agi::WagProperty *version = parser.getProperty(Agi::kWagInterpreterVersion);
	// Overrides even the version chosen by a generation 3 name match. The range is checked later,
	// in checkInterpreterVersion.
	if (version && Agi::WagFileParser::checkAgiVersionProperty(*version))
		fallbackRecord.record().interpreterVersion = Agi::WagFileParser::convertToAgiVersionNumber(*version);

	// The identifier becomes a target name; one with a space, or an empty
	// one, would not make a usable target, so the generic one stays.
	const Agi::WagProperty *gameId = parser.getProperty(Agi::kWagGameId);
	if (gameId && *gameId->getData() && !std::strchr(gameId->getData(), ' ')) {
		texts.gameId = gameId->getData();
		debug(3, "Agi::fallbackDetector: Using game id (%s) from WAG file", texts.gameId.c_str());
	}

	applyProjectTexts(parser, texts);
	return true;
}

// The game's version and last edit date describe the variant only beside
// the game's own description.
void AgiMetaEngineDetection::applyProjectTexts(const Agi::WagFileParser &parser, Texts &texts) {
	const Agi::WagProperty *gameDescription = parser.getProperty(Agi::kWagDescription);
	if (!gameDescription)
		return;
	texts.description = gameDescription->getData();
	debug(3, "Agi::fallbackDetector: Game description (%s) from WAG file", texts.description.c_str());

	if (const Agi::WagProperty *gameVersion = parser.getProperty(Agi::kWagGameVersion)) {
		texts.versionAndDate = gameVersion->getData();
		debug(3, "Agi::fallbackDetector: Game version (%s) from WAG file", gameVersion->getData());
	}
	if (const Agi::WagProperty *lastEdit = parser.getProperty(Agi::kWagLastEdit)) {
		// The space goes in only between two texts: "1.2" and "2005" give "1.2 2005", while a date
		// alone stays "2005".
		if (!texts.versionAndDate.empty())
			texts.versionAndDate += ' ';
		texts.versionAndDate += lastEdit->getData();
		debug(3, "Agi::fallbackDetector: Game's last edit date (%s) from WAG file", lastEdit->getData());
	}
}

// Replaces a version outside the accepted range by the default, then derives the interpreter kind
// from the result, so the two always agree: 0x3149 gives generation 3, 0x2917 generation 2.
void AgiMetaEngineDetection::checkInterpreterVersion() const {
	Agi::AgiGameRecord &record = fallbackRecord.record();
	uint16_t &version = record.interpreterVersion;
	if (version < kLowestInterpreterVersion || version > kHighestInterpreterVersion) {
		warning("Unsupported AGI interpreter version 0x%x in AGI's fallback detection. Using default 0x2917", version);
		version = kDefaultInterpreterVersion;
	}
	record.interpreterKind = version >= kFirstV3InterpreterVersion ? Agi::kInterpreterV3 : Agi::kInterpreterV2;
}

ADDetectedGame AgiMetaEngineDetection::reportMatch(const Texts &texts) const {
	Common::String extra = texts.description;
	if (!texts.versionAndDate.empty())
		extra += ' ';
	extra += texts.versionAndDate;
	// Both texts must be in the record before the message below is formatted, as it reads them
	// back through the row.
	fallbackRecord.setGameId(texts.gameId);
	fallbackRecord.setExtra(extra);

	const ADGameDescription &row = fallbackRecord.row();
	const Common::String message = Common::String::format(
		"Your game version has been detected using fallback matching as a\n"
		"variant of %s (%s).\n"
		"If this is an original and unmodified version or new made Fanmade game,\n"
		"please report any, information previously printed by Tarvex to the team.\n",
		row.gameId, row.extra);
	g_system->logMessage(OSystem::LogType::kWarning, message.c_str());

	return fallbackRecord.match();
}

REGISTER_DETECTION_MODULE(AGI, AgiMetaEngineDetection)
