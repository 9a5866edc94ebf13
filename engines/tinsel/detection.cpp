#include "base/detection/detection-export.h"
#include "engines/tinsel/detection_tables.h"

class TinselMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TinselMetaEngineDetection() : AdvancedMetaEngineDetection(tinselGameDescriptions, sizeof(TinselGameRecord), tinselGames) {}

	const char *getEngineId() const override { return "tinsel"; }
	const char *getName() const override { return "Tinsel"; }
	const char *getOriginalCopyright() const override { return "Discworld, Discworld II and Discworld Noir (C) Perfect Entertainment"; }
};

REGISTER_DETECTION_MODULE(TINSEL, TinselMetaEngineDetection)
