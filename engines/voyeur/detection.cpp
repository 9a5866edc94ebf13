#include "base/detection/detection-export.h"
#include "engines/voyeur/detection_tables.h"

class VoyeurMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	VoyeurMetaEngineDetection() : AdvancedMetaEngineDetection(voyeurGameDescriptions, sizeof(ADGameDescription), voyeurGames) {}

	const char *getEngineId() const override { return "voyeur"; }
	const char *getName() const override { return "Voyeur"; }
	const char *getOriginalCopyright() const override { return "Voyeur (C) Philips Interactive Media"; }
};

REGISTER_DETECTION_MODULE(VOYEUR, VoyeurMetaEngineDetection)
