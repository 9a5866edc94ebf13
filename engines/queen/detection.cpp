#include "base/detection/detection-export.h"
#include "engines/queen/detection_tables.h"

class QueenMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	QueenMetaEngineDetection() : AdvancedMetaEngineDetection(Queen::queenGameDescriptions, sizeof(ADGameDescription), Queen::queenGames) {}

	const char *getEngineId() const override { return "queen"; }
	const char *getName() const override { return "Flight of the Amazon Queen"; }
	const char *getOriginalCopyright() const override { return "Flight of the Amazon Queen (C) Interactive Binary Illusions"; }
};

REGISTER_DETECTION_MODULE(QUEEN, QueenMetaEngineDetection)
