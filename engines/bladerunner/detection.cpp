/*
 * Registers the Blade Runner detector, which hands its rows, titles and player options to the base
 * class and adds one debug channel.
 */
#include "base/detection/detection-export.h"
#include "engines/bladerunner/detection_tables.h"

// The row with 0 ends the list; a new channel needs a bit of its own, 2 being the next.
static const DebugChannelInfo bladerunnerDebugChannels[] = {
	{1, "Script", "Debug the scripts"},
	{0, nullptr, nullptr}
};

class BladeRunnerMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	BladeRunnerMetaEngineDetection() : AdvancedMetaEngineDetection(bladerunnerGameDescriptions, sizeof(ADGameDescription), bladerunnerGames, bladerunnerOptionsList) {}

	const char *getEngineId() const override { return "bladerunner"; }
	const char *getName() const override { return "Blade Runner"; }
	const char *getOriginalCopyright() const override { return "Blade Runner (C) Westwood Studios"; }
	const DebugChannelInfo *getDebugChannels() const override { return bladerunnerDebugChannels; }
};

REGISTER_DETECTION_MODULE(BLADERUNNER, BladeRunnerMetaEngineDetection)
