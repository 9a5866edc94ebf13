#include "base/detection/detection-export.h"
#include "engines/buried/detection_tables.h"

class BuriedMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	BuriedMetaEngineDetection() : AdvancedMetaEngineDetection(buriedGameDescriptions, sizeof(ADGameDescription), buriedGames) {
		// A target that names its variant text is answered by rows of that text only.
		matcherFlags = 1;
		scanDepth = 3;
		directoryGlobList = buriedDirectoryGlobs;
	}

	const char *getEngineId() const override { return "buried"; }
	const char *getName() const override { return "The Journeyman Project 2: Buried in Time"; }
	const char *getOriginalCopyright() const override { return "The Journeyman Project 2: Buried in Time (C) Presto Studios"; }
};

REGISTER_DETECTION_MODULE(BURIED, BuriedMetaEngineDetection)
