#include "base/detection/detection-export.h"
#include "engines/pegasus/detection_tables.h"

class PegasusMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	PegasusMetaEngineDetection() : AdvancedMetaEngineDetection(pegasusGameDescriptions, sizeof(ADGameDescription), pegasusGames) {}

	const char *getEngineId() const override { return "pegasus"; }
	const char *getName() const override { return "The Journeyman Project: Pegasus Prime"; }
	const char *getOriginalCopyright() const override { return "The Journeyman Project: Pegasus Prime (C) Presto Studios"; }
};

REGISTER_DETECTION_MODULE(PEGASUS, PegasusMetaEngineDetection)
