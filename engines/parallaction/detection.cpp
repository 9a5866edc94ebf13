#include "base/detection/detection-export.h"
#include "engines/parallaction/detection_tables.h"

class ParallactionMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	ParallactionMetaEngineDetection() : AdvancedMetaEngineDetection(parallactionGameDescriptions, sizeof(ParallactionGameRecord), parallactionGames) {}

	const char *getEngineId() const override { return "parallaction"; }
	const char *getName() const override { return "Parallaction"; }
	const char *getOriginalCopyright() const override { return "Nippon Safes Inc. and The Big Red Adventure (C) Dynabyte"; }
};

REGISTER_DETECTION_MODULE(PARALLACTION, ParallactionMetaEngineDetection)
