#include "base/detection/detection-export.h"
#include "engines/startrek/detection_tables.h"

class StarTrekMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	StarTrekMetaEngineDetection() : AdvancedMetaEngineDetection(startrekGameDescriptions, sizeof(StarTrekGameRecord), startrekGames) {}

	const char *getEngineId() const override { return "startrek"; }
	const char *getName() const override { return "Star Trek"; }
	const char *getOriginalCopyright() const override { return "Star Trek: 25th Anniversary and Star Trek: Judgment Rites (C) Interplay Productions"; }
};

REGISTER_DETECTION_MODULE(STARTREK, StarTrekMetaEngineDetection)
