#include "base/detection/detection-export.h"
#include "engines/nancy/detection_tables.h"

class NancyMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	NancyMetaEngineDetection() : AdvancedMetaEngineDetection(nancyGameDescriptions, sizeof(NancyGameRecord), nancyGames) {}

	const char *getEngineId() const override { return "nancy"; }
	const char *getName() const override { return "Nancy Drew"; }
	const char *getOriginalCopyright() const override { return "Nancy Drew games (C) Her Interactive"; }
};

REGISTER_DETECTION_MODULE(NANCY, NancyMetaEngineDetection)
