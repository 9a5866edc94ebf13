#include "base/detection/detection-export.h"
#include "engines/toltecs/detection_tables.h"

class ToltecsMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	ToltecsMetaEngineDetection() : AdvancedMetaEngineDetection(toltecsGameDescriptions, sizeof(ADGameDescription), toltecsGames) {}

	const char *getEngineId() const override { return "toltecs"; }
	const char *getName() const override { return "3 Skulls of the Toltecs"; }
	const char *getOriginalCopyright() const override { return "3 Skulls of the Toltecs (C) Revistronic"; }
};

REGISTER_DETECTION_MODULE(TOLTECS, ToltecsMetaEngineDetection)
