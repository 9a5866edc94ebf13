#include "base/detection/detection-export.h"
#include "engines/neverhood/detection_tables.h"

class NeverhoodMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	NeverhoodMetaEngineDetection() : AdvancedMetaEngineDetection(neverhoodGameDescriptions, sizeof(ADGameDescription), neverhoodGames) {}

	const char *getEngineId() const override { return "neverhood"; }
	const char *getName() const override { return "The Neverhood Chronicles"; }
	const char *getOriginalCopyright() const override { return "The Neverhood (C) The Neverhood, Inc."; }
};

REGISTER_DETECTION_MODULE(NEVERHOOD, NeverhoodMetaEngineDetection)
