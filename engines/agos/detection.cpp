#include "base/detection/detection-export.h"
#include "engines/agos/detection_tables.h"

class AgosMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AgosMetaEngineDetection() : AdvancedMetaEngineDetection(agosGameDescriptions, sizeof(AgosGameRecord), agosGames) {}

	const char *getEngineId() const override { return "agos"; }
	const char *getName() const override { return "AGOS"; }
	const char *getOriginalCopyright() const override { return "Simon the Sorcerer games and The Feeble Files (C) Adventure Soft\nElvira and Waxworks (C) Horror Soft"; }
};

REGISTER_DETECTION_MODULE(AGOS, AgosMetaEngineDetection)
