#include "base/detection/detection-export.h"
#include "engines/petka/detection_tables.h"

class PetkaMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	PetkaMetaEngineDetection() : AdvancedMetaEngineDetection(petkaGameDescriptions, sizeof(ADGameDescription), petkaGames) {
		scanDepth = 2;
	}

	const char *getEngineId() const override { return "petka"; }
	const char *getName() const override { return "Red Comrades"; }
	const char *getOriginalCopyright() const override { return "Red Comrades 1: Save the Galaxy and Red Comrades 2: For the Great Justice (C) S.K.I.F. and Buka Entertainment"; }
	const DebugChannelInfo *getDebugChannels() const override { return petkaDebugChannels; }
};

REGISTER_DETECTION_MODULE(PETKA, PetkaMetaEngineDetection)
