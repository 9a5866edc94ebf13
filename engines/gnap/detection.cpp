#include "base/detection/detection-export.h"
#include "engines/gnap/detection_tables.h"

class GnapMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	GnapMetaEngineDetection() : AdvancedMetaEngineDetection(gnapGameDescriptions, sizeof(ADGameDescription), gnapGames) {}

	const char *getEngineId() const override { return "gnap"; }
	const char *getName() const override { return "Gnap"; }
	const char *getOriginalCopyright() const override { return "Gnap (C) its original authors"; }
};

REGISTER_DETECTION_MODULE(GNAP, GnapMetaEngineDetection)
