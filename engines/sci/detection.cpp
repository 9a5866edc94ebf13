#include "base/detection/detection-export.h"
#include "engines/sci/detection_tables.h"

namespace Sci {

class SciMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	SciMetaEngineDetection() : AdvancedMetaEngineDetection(sciGameDescriptions, sizeof(ADGameDescription), sciGames) {}

	const char *getEngineId() const override { return "sci"; }
	const char *getName() const override { return "SCI [all games]"; }
	const char *getOriginalCopyright() const override { return "SCI games (C) Sierra On-Line"; }
};

} // namespace Sci

REGISTER_DETECTION_MODULE(SCI, Sci::SciMetaEngineDetection)
