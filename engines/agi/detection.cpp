#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/agi/detection_tables.h"

static const DebugChannelInfo agiDebugChannels[] = {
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

// The fallback for unlisted games (file names and WinAGI project files) arrives with the project-file reader.
class AgiMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AgiMetaEngineDetection() : AdvancedMetaEngineDetection(Agi::agiGameDescriptions, sizeof(Agi::AgiGameRecord), Agi::agiGames, Agi::agiOptionsList) {
		defaultGuiOptions = GUIO_NOSPEECH;
	}

	const char *getEngineId() const override { return "agi"; }
	const char *getName() const override { return "AGI preAGI + v2 + v3"; }
	const char *getOriginalCopyright() const override { return "AGI games (C) Sierra On-Line"; }
	const DebugChannelInfo *getDebugChannels() const override { return agiDebugChannels; }
};

REGISTER_DETECTION_MODULE(AGI, AgiMetaEngineDetection)
