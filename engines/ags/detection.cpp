#include "base/detection/detection-export.h"
#include "engines/ags/detection_tables.h"

// The module's own detectGames, fallback and option panel arrive with the game-file signature test.
class AGSMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	static const DebugChannelInfo debugFlagList[];

	AGSMetaEngineDetection() : AdvancedMetaEngineDetection(AGS::GAME_DESCRIPTIONS, sizeof(AGS::AGSGameRecord), AGS::GAME_NAMES) {}

	const char *getEngineId() const override { return "ags"; }
	const char *getName() const override { return "Adventure Game Studio"; }
	const char *getOriginalCopyright() const override { return "Adventure Game Studio games (C) their respective authors"; }
	const DebugChannelInfo *getDebugChannels() const override { return debugFlagList; }

	// Most such games are free releases no table lists, so a copy that
	// matched a row only by name may still be added.
	bool canPlayUnknownVariants() const override { return true; }
};

const DebugChannelInfo AGSMetaEngineDetection::debugFlagList[] = {
	{1, "Graphics", "Graphics debug level"},
	{2, "Path", "Pathfinding debug level"},
	{8, "FilePath", "File path debug level"},
	{4, "Scan", "Scan for unrecognised games"},
	{16, "Script", "Enable debug script dump"},
	{0, nullptr, nullptr}
};

REGISTER_DETECTION_MODULE(AGS, AGSMetaEngineDetection)
