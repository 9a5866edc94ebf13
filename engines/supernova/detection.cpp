/*
 * Describes both Mission Supernova games to the advanced detector, supplying the game tables, one
 * extra option and one debug channel, while the base class does the matching.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/supernova/detection_tables.h"

namespace {

const DebugChannelInfo supernovaDebugChannels[] = {
	{1, "general", "Supernova general debug channel"},
	{0, nullptr, nullptr}
};

// Each row pairs an option code with the setting it stands for, and the terminator has to stay
// last.
const ADExtraGuiOptionsMap supernovaOptionsList[] = {
	{GUIO_GAMEOPTION1, {"Improved mode", "Removes some repetitive actions, adds possibility to change verbs by keyboard", "improved", true}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

} // namespace

class SupernovaMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The rows are plain common records, so their size is that of ADGameDescription and no engine
	// fields are set.
	SupernovaMetaEngineDetection() : AdvancedMetaEngineDetection(supernovaGameDescriptions, sizeof(ADGameDescription), supernovaGames, supernovaOptionsList) {}

	const char *getEngineId() const override { return "supernova"; }
	const char *getName() const override { return "Mission Supernova"; }
	const char *getOriginalCopyright() const override { return "Mission Supernova 1 and Mission Supernova 2 (C) their original authors"; }
	const DebugChannelInfo *getDebugChannels() const override { return supernovaDebugChannels; }
};

REGISTER_DETECTION_MODULE(SUPERNOVA, SupernovaMetaEngineDetection)
