#include "base/detection/detection-export.h"
#include "engines/zvision/detection_tables.h"

class ZVisionMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	ZVisionMetaEngineDetection() : AdvancedMetaEngineDetection(zvisionGameDescriptions, sizeof(ZVisionGameRecord), zvisionGames) {}

	const char *getEngineId() const override { return "zvision"; }
	const char *getName() const override { return "Z-Vision"; }
	const char *getOriginalCopyright() const override { return "Zork Nemesis and Zork: Grand Inquisitor (C) Activision"; }
};

REGISTER_DETECTION_MODULE(ZVISION, ZVisionMetaEngineDetection)
