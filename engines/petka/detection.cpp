#include "base/detection/detection-export.h"
#include "engines/petka/detection_tables.h"

class PetkaMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	PetkaMetaEngineDetection() : AdvancedMetaEngineDetection(petkaGameDescriptions, sizeof(ADGameDescription), petkaGames) {}

	const char *getEngineId() const override { return "petka"; }
	const char *getName() const override { return "Red Comrades"; }
	const char *getOriginalCopyright() const override { return "Red Comrades games (C) their original authors"; }
};

REGISTER_DETECTION_MODULE(PETKA, PetkaMetaEngineDetection)
