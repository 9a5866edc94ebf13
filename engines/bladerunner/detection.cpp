#include "base/detection/detection-export.h"
#include "engines/bladerunner/detection_tables.h"

class BladeRunnerMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	BladeRunnerMetaEngineDetection() : AdvancedMetaEngineDetection(bladerunnerGameDescriptions, sizeof(ADGameDescription), bladerunnerGames) {}

	const char *getEngineId() const override { return "bladerunner"; }
	const char *getName() const override { return "Blade Runner"; }
	const char *getOriginalCopyright() const override { return "Blade Runner (C) Westwood Studios"; }
};

REGISTER_DETECTION_MODULE(BLADERUNNER, BladeRunnerMetaEngineDetection)
