#include "base/detection/detection-export.h"
#include "engines/dreamweb/detection_tables.h"

class DreamWebMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	DreamWebMetaEngineDetection() : AdvancedMetaEngineDetection(dreamwebGameDescriptions, sizeof(ADGameDescription), dreamwebGames) {}

	const char *getEngineId() const override { return "dreamweb"; }
	const char *getName() const override { return "DreamWeb"; }
	const char *getOriginalCopyright() const override { return "DreamWeb (C) Creative Reality"; }
};

REGISTER_DETECTION_MODULE(DREAMWEB, DreamWebMetaEngineDetection)
