#include "base/detection/detection-export.h"
#include "engines/trecision/detection_tables.h"

class TrecisionMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TrecisionMetaEngineDetection() : AdvancedMetaEngineDetection(trecisionGameDescriptions, sizeof(ADGameDescription), trecisionGames) {}

	const char *getEngineId() const override { return "trecision"; }
	const char *getName() const override { return "Trecision Adventure Module"; }
	const char *getOriginalCopyright() const override { return "Nightlong: Union City Conspiracy and Ark of Time (C) Trecision"; }
};

REGISTER_DETECTION_MODULE(TRECISION, TrecisionMetaEngineDetection)
