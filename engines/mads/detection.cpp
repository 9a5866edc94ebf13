#include "base/detection/detection-export.h"
#include "engines/mads/detection_tables.h"

class MADSMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	MADSMetaEngineDetection() : AdvancedMetaEngineDetection(madsGameDescriptions, sizeof(MADSGameRecord), madsGames) {}

	const char *getEngineId() const override { return "mads"; }
	const char *getName() const override { return "MADS"; }
	const char *getOriginalCopyright() const override { return "Rex Nebular and other MADS games (C) MicroProse"; }
};

REGISTER_DETECTION_MODULE(MADS, MADSMetaEngineDetection)
