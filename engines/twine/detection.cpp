#include "base/detection/detection-export.h"
#include "engines/twine/detection_tables.h"

class TwinEMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TwinEMetaEngineDetection() : AdvancedMetaEngineDetection(twineGameDescriptions, sizeof(ADGameDescription), twineGames) {}

	const char *getEngineId() const override { return "twine"; }
	const char *getName() const override { return "Little Big Adventure"; }
	const char *getOriginalCopyright() const override { return "Little Big Adventure (C) Adeline Software International"; }
};

REGISTER_DETECTION_MODULE(TWINE, TwinEMetaEngineDetection)
