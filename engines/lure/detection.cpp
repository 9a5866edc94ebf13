#include "base/detection/detection-export.h"
#include "engines/lure/detection_tables.h"

class LureMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	LureMetaEngineDetection() : AdvancedMetaEngineDetection(lureGameDescriptions, sizeof(LureGameRecord), lureGames) {}

	const char *getEngineId() const override { return "lure"; }
	const char *getName() const override { return "Lure of the Temptress"; }
	const char *getOriginalCopyright() const override { return "Lure of the Temptress (C) Revolution Software"; }
};

REGISTER_DETECTION_MODULE(LURE, LureMetaEngineDetection)
