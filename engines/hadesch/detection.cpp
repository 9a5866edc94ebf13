/*
 * Registers detection for one game with plain common records and its own debug channels.
 */
#include "base/detection/detection-export.h"
#include "engines/hadesch/detection_tables.h"

class HadeschMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	HadeschMetaEngineDetection() : AdvancedMetaEngineDetection(hadeschGameDescriptions, sizeof(ADGameDescription), hadeschGames) {
		// The depth has no effect while hadeschDirectoryGlobs holds just its terminator, since no
		// subfolder can match; it matters once folder names are added.
		scanDepth = 4;
		directoryGlobList = hadeschDirectoryGlobs;
	}

	const char *getEngineId() const override { return "hadesch"; }
	const char *getName() const override { return "Hades Challenge"; }
	const char *getOriginalCopyright() const override { return "Hades Challenge (C) Disney Interactive"; }
	const DebugChannelInfo *getDebugChannels() const override { return hadeschDebugChannels; }
};

REGISTER_DETECTION_MODULE(HADESCH, HadeschMetaEngineDetection)
