#include "base/detection/detection-export.h"
#include "engines/tucker/detection_tables.h"

class TuckerMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TuckerMetaEngineDetection() : AdvancedMetaEngineDetection(tuckerGameDescriptions, sizeof(ADGameDescription), tuckerGames) {}

	const char *getEngineId() const override { return "tucker"; }
	const char *getName() const override { return "Bud Tucker in Double Trouble"; }
	const char *getOriginalCopyright() const override { return "Bud Tucker in Double Trouble (C) Merit Studios"; }
};

REGISTER_DETECTION_MODULE(TUCKER, TuckerMetaEngineDetection)
