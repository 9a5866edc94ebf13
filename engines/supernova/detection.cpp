#include "base/detection/detection-export.h"
#include "engines/supernova/detection_tables.h"

class SupernovaMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	SupernovaMetaEngineDetection() : AdvancedMetaEngineDetection(supernovaGameDescriptions, sizeof(ADGameDescription), supernovaGames) {}

	const char *getEngineId() const override { return "supernova"; }
	const char *getName() const override { return "Mission Supernova"; }
	const char *getOriginalCopyright() const override { return "Mission Supernova (C) its original authors"; }
};

REGISTER_DETECTION_MODULE(SUPERNOVA, SupernovaMetaEngineDetection)
