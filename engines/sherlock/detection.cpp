#include "base/detection/detection-export.h"
#include "engines/sherlock/detection_tables.h"

class SherlockMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	SherlockMetaEngineDetection() : AdvancedMetaEngineDetection(sherlockGameDescriptions, sizeof(SherlockGameRecord), sherlockGames) {}

	const char *getEngineId() const override { return "sherlock"; }
	const char *getName() const override { return "Sherlock"; }
	const char *getOriginalCopyright() const override { return "The Lost Files of Sherlock Holmes games (C) Mythos Software and Electronic Arts"; }
};

REGISTER_DETECTION_MODULE(SHERLOCK, SherlockMetaEngineDetection)
