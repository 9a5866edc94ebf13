#include "base/detection/detection-export.h"
#include "engines/asylum/detection_tables.h"

class AsylumMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AsylumMetaEngineDetection() : AdvancedMetaEngineDetection(asylumGameDescriptions, sizeof(ADGameDescription), asylumGames) {}

	const char *getEngineId() const override { return "asylum"; }
	const char *getName() const override { return "Sanitarium"; }
	const char *getOriginalCopyright() const override { return "Sanitarium (C) ASC Games"; }
};

REGISTER_DETECTION_MODULE(ASYLUM, AsylumMetaEngineDetection)
