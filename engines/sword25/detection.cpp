#include "base/detection/detection-export.h"
#include "engines/sword25/detection_tables.h"

class Sword25MetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	Sword25MetaEngineDetection() : AdvancedMetaEngineDetection(sword25GameDescriptions, sizeof(ADGameDescription), sword25Games) {}

	const char *getEngineId() const override { return "sword25"; }
	const char *getName() const override { return "Broken Sword 2.5"; }
	const char *getOriginalCopyright() const override { return "Broken Sword 2.5 (C) Team Mindfactory"; }
};

REGISTER_DETECTION_MODULE(SWORD25, Sword25MetaEngineDetection)
