#include "base/detection/detection-export.h"
#include "engines/agi/detection_tables.h"

class AgiMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AgiMetaEngineDetection() : AdvancedMetaEngineDetection(Agi::agiGameDescriptions, sizeof(Agi::AgiGameRecord), Agi::agiGames) {}

	const char *getEngineId() const override { return "agi"; }
	const char *getName() const override { return "AGI preAGI + v2 + v3"; }
	const char *getOriginalCopyright() const override { return "AGI games (C) Sierra On-Line"; }
};

REGISTER_DETECTION_MODULE(AGI, AgiMetaEngineDetection)
