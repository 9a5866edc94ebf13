#include "base/detection/detection-export.h"
#include "engines/touche/detection_tables.h"

class ToucheMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	ToucheMetaEngineDetection() : AdvancedMetaEngineDetection(toucheGameDescriptions, sizeof(ADGameDescription), toucheGames) {}

	const char *getEngineId() const override { return "touche"; }
	const char *getName() const override { return "Touche: The Adventures of the Fifth Musketeer"; }
	const char *getOriginalCopyright() const override { return "Touche: The Adventures of the Fifth Musketeer (C) Clipper Software"; }
};

REGISTER_DETECTION_MODULE(TOUCHE, ToucheMetaEngineDetection)
