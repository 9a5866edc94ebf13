#include "base/detection/detection-export.h"
#include "engines/cine/detection_tables.h"

class CineMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	CineMetaEngineDetection() : AdvancedMetaEngineDetection(cineGameDescriptions, sizeof(CineGameRecord), cineGames) {}

	const char *getEngineId() const override { return "cine"; }
	const char *getName() const override { return "Cinematique evo 1"; }
	const char *getOriginalCopyright() const override { return "Future Wars and Operation Stealth (C) Delphine Software"; }
};

REGISTER_DETECTION_MODULE(CINE, CineMetaEngineDetection)
