#include "base/detection/detection-export.h"
#include "engines/icb/detection_tables.h"

namespace ICB {

class IcbMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	IcbMetaEngineDetection() : AdvancedMetaEngineDetection(icbGameDescriptions, sizeof(ADGameDescription), icbGames) {}

	const char *getEngineId() const override { return "icb"; }
	const char *getName() const override { return "In Cold Blood Engine"; }
	const char *getOriginalCopyright() const override { return "In Cold Blood (C) Revolution Software"; }
};

} // namespace ICB

REGISTER_DETECTION_MODULE(ICB, ICB::IcbMetaEngineDetection)
