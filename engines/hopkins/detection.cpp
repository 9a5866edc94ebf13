/*
 * Registers detection for one game, with common records, two debug channels and a Gore Mode option
 * whose default depends on the option code.
 */
#include "base/detection/detection-export.h"
#include "engines/hopkins/detection_tables.h"

class HopkinsMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	HopkinsMetaEngineDetection() : AdvancedMetaEngineDetection(hopkinsGameDescriptions, sizeof(ADGameDescription), hopkinsGames, hopkinsOptionsList) {
		// Only subfolders named in the list are entered, here voice and link, down to the given
		// depth.
		scanDepth = 3;
		directoryGlobList = hopkinsDirectoryGlobs;
	}

	const char *getEngineId() const override { return "hopkins"; }
	const char *getName() const override { return "Hopkins FBI"; }
	const char *getOriginalCopyright() const override { return "Hopkins FBI (C) MP Entertainment"; }
	const DebugChannelInfo *getDebugChannels() const override { return hopkinsDebugChannels; }
};

REGISTER_DETECTION_MODULE(HOPKINS, HopkinsMetaEngineDetection)
