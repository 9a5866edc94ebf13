#include "base/detection/detection-export.h"
#include "engines/ags/detection_tables.h"

class AGSMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AGSMetaEngineDetection() : AdvancedMetaEngineDetection(AGS::GAME_DESCRIPTIONS, sizeof(AGS::AGSGameRecord), AGS::GAME_NAMES) {}

	const char *getEngineId() const override { return "ags"; }
	const char *getName() const override { return "Adventure Game Studio"; }
	const char *getOriginalCopyright() const override { return "Adventure Game Studio games (C) their respective authors"; }
};

REGISTER_DETECTION_MODULE(AGS, AGSMetaEngineDetection)
