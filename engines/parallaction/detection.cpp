#include "base/detection/detection-export.h"
#include "engines/parallaction/detection_tables.h"

class ParallactionMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	ParallactionMetaEngineDetection() : AdvancedMetaEngineDetection(parallactionGameDescriptions, sizeof(ParallactionGameRecord), parallactionGames) {
		engineFields = parallactionEngineFields;
		defaultGuiOptions = parallactionDefaultGuiOptions;
	}

	const char *getEngineId() const override { return "parallaction"; }
	const char *getName() const override { return "Parallaction"; }
	const char *getOriginalCopyright() const override { return "Nippon Safes Inc. and The Big Red Adventure (C) Dynabyte"; }
	const DebugChannelInfo *getDebugChannels() const override { return parallactionDebugChannels; }
};

REGISTER_DETECTION_MODULE(PARALLACTION, ParallactionMetaEngineDetection)
