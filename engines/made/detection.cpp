#include "base/detection/detection-export.h"
#include "engines/made/detection_tables.h"

class MadeMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	MadeMetaEngineDetection() : AdvancedMetaEngineDetection(madeGameDescriptions, sizeof(MadeGameRecord), madeGames) {}

	const char *getEngineId() const override { return "made"; }
	const char *getName() const override { return "MADE"; }
	const char *getOriginalCopyright() const override { return "Return to Zork and other MADE games (C) Activision"; }
};

REGISTER_DETECTION_MODULE(MADE, MadeMetaEngineDetection)
