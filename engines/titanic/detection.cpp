#include "base/detection/detection-export.h"
#include "engines/titanic/detection_tables.h"

class TitanicMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TitanicMetaEngineDetection() : AdvancedMetaEngineDetection(titanicGameDescriptions, sizeof(ADGameDescription), titanicGames) {}

	const char *getEngineId() const override { return "titanic"; }
	const char *getName() const override { return "Starship Titanic"; }
	const char *getOriginalCopyright() const override { return "Starship Titanic (C) The Digital Village"; }
};

REGISTER_DETECTION_MODULE(TITANIC, TitanicMetaEngineDetection)
