#include "base/detection/detection-export.h"
#include "engines/tsage/detection_tables.h"

class TSageMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TSageMetaEngineDetection() : AdvancedMetaEngineDetection(tsageGameDescriptions, sizeof(TSageGameRecord), tsageGames) {}

	const char *getEngineId() const override { return "tsage"; }
	const char *getName() const override { return "TsAGE"; }
	const char *getOriginalCopyright() const override { return "Ringworld and Blue Force (C) Tsunami Media"; }
};

REGISTER_DETECTION_MODULE(TSAGE, TSageMetaEngineDetection)
