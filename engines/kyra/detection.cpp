#include "base/detection/detection-export.h"
#include "engines/kyra/detection_tables.h"

class KyraMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	KyraMetaEngineDetection() : AdvancedMetaEngineDetection(kyraGameDescriptions, sizeof(KyraGameRecord), kyraGames) {}

	const char *getEngineId() const override { return "kyra"; }
	const char *getName() const override { return "Kyra"; }
	const char *getOriginalCopyright() const override { return "The Legend of Kyrandia games and Lands of Lore (C) Westwood Studios"; }
};

REGISTER_DETECTION_MODULE(KYRA, KyraMetaEngineDetection)
