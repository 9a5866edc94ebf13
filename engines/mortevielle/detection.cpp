#include "base/detection/detection-export.h"
#include "engines/mortevielle/detection_tables.h"

class MortevielleMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	MortevielleMetaEngineDetection() : AdvancedMetaEngineDetection(mortevielleGameDescriptions, sizeof(MortevielleGameRecord), mortevielleGames) {}

	const char *getEngineId() const override { return "mortevielle"; }
	const char *getName() const override { return "Mortville Manor"; }
	const char *getOriginalCopyright() const override { return "Mortville Manor (C) Lankhor"; }
};

REGISTER_DETECTION_MODULE(MORTEVIELLE, MortevielleMetaEngineDetection)
