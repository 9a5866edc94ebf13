#include "base/detection/detection-export.h"
#include "engines/pink/detection_tables.h"

class PinkMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	PinkMetaEngineDetection() : AdvancedMetaEngineDetection(pinkGameDescriptions, sizeof(ADGameDescription), pinkGames) {
		scanDepth = 2;
		directoryGlobList = pinkDirectoryGlobs;
	}

	const char *getEngineId() const override { return "pink"; }
	const char *getName() const override { return "Pink Panther"; }
	const char *getOriginalCopyright() const override { return "The Pink Panther: Passport to Peril and Hokus Pokus Pink (C) Wanderlust Interactive"; }
	const DebugChannelInfo *getDebugChannels() const override { return pinkDebugChannels; }
};

REGISTER_DETECTION_MODULE(PINK, PinkMetaEngineDetection)
