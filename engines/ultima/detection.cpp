#include "base/detection/detection-export.h"
#include "engines/ultima/detection_tables.h"

class UltimaMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	UltimaMetaEngineDetection() : AdvancedMetaEngineDetection(ultimaGameDescriptions, sizeof(UltimaGameRecord), ultimaGames) {}

	const char *getEngineId() const override { return "ultima"; }
	const char *getName() const override { return "Ultima"; }
	const char *getOriginalCopyright() const override { return "Ultima games (C) Origin Systems"; }
};

REGISTER_DETECTION_MODULE(ULTIMA, UltimaMetaEngineDetection)
