#include "base/detection/detection-export.h"
#include "engines/wage/detection_tables.h"

class WageMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	WageMetaEngineDetection() : AdvancedMetaEngineDetection(wageGameDescriptions, sizeof(ADGameDescription), wageGames) {}

	const char *getEngineId() const override { return "wage"; }
	const char *getName() const override { return "World Adventure Game Engine"; }
	const char *getOriginalCopyright() const override { return "World Builder games (C) their respective authors"; }
};

REGISTER_DETECTION_MODULE(WAGE, WageMetaEngineDetection)
