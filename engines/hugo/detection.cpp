/*
 * Registers detection for the three Hugo games from a single table.
 */
#include "base/detection/detection-export.h"
#include "engines/hugo/detection_tables.h"

namespace Hugo {

class HugoMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The row size must be that of HugoGameRecord: stepping by the smaller ADGameDescription would
	// put the second row's start inside the first row, at its gameType.
	HugoMetaEngineDetection() : AdvancedMetaEngineDetection(hugoGameDescriptions, sizeof(HugoGameRecord), hugoGames) {
		engineFields = hugoEngineFields;
	}

	const char *getEngineId() const override { return "hugo"; }
	const char *getName() const override { return "Hugo"; }
	const char *getOriginalCopyright() const override {
		return "Hugo's House of Horrors, Hugo 2: Whodunit? and Hugo 3: Jungle of Doom (C) Gray Design Associates";
	}
	const DebugChannelInfo *getDebugChannels() const override { return hugoDebugChannels; }
};

} // namespace Hugo

REGISTER_DETECTION_MODULE(HUGO, Hugo::HugoMetaEngineDetection)
