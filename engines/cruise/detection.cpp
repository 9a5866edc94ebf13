#include "base/detection/detection-export.h"
#include "engines/cruise/detection_tables.h"

class CruiseMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	CruiseMetaEngineDetection() : AdvancedMetaEngineDetection(cruiseGameDescriptions, sizeof(ADGameDescription), cruiseGames) {}

	const char *getEngineId() const override { return "cruise"; }
	const char *getName() const override { return "Cinematique evo 2"; }
	const char *getOriginalCopyright() const override { return "Cruise for a Corpse (C) Delphine Software"; }
};

REGISTER_DETECTION_MODULE(CRUISE, CruiseMetaEngineDetection)
