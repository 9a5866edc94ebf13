#include "base/detection/detection-export.h"
#include "engines/queen/detection_tables.h"

// Recognising releases from the data file's header, for copies the table
// does not list, is added together with the engine's resource reader.
class QueenMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	QueenMetaEngineDetection() : AdvancedMetaEngineDetection(Queen::queenGameDescriptions, sizeof(ADGameDescription), Queen::queenGames, Queen::queenOptionsList) {}

	const char *getEngineId() const override { return "queen"; }
	const char *getName() const override { return "Flight of the Amazon Queen"; }
	const char *getOriginalCopyright() const override { return "Flight of the Amazon Queen (C) Interactive Binary Illusions and Warner Interactive"; }
};

REGISTER_DETECTION_MODULE(QUEEN, QueenMetaEngineDetection)
