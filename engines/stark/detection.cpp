#include "base/detection/detection-export.h"
#include "engines/stark/detection_tables.h"

namespace Stark {

class StarkMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	StarkMetaEngineDetection() : AdvancedMetaEngineDetection(starkGameDescriptions, sizeof(ADGameDescription), starkGames) {}

	const char *getEngineId() const override { return "stark"; }
	const char *getName() const override { return "Stark"; }
	const char *getOriginalCopyright() const override { return "The Longest Journey (C) Funcom"; }
};

} // namespace Stark

REGISTER_DETECTION_MODULE(STARK, Stark::StarkMetaEngineDetection)
