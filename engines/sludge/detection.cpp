#include "base/detection/detection-export.h"
#include "engines/sludge/detection_tables.h"

class SludgeMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	SludgeMetaEngineDetection() : AdvancedMetaEngineDetection(sludgeGameDescriptions, sizeof(SludgeGameRecord), sludgeGames) {}

	const char *getEngineId() const override { return "sludge"; }
	const char *getName() const override { return "Sludge"; }
	const char *getOriginalCopyright() const override { return "Sludge games (C) their respective authors"; }
};

REGISTER_DETECTION_MODULE(SLUDGE, SludgeMetaEngineDetection)
