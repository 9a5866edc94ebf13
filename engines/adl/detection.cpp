#include "base/detection/detection-export.h"
#include "engines/adl/detection_tables.h"

namespace Adl {

class AdlMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AdlMetaEngineDetection() : AdvancedMetaEngineDetection(adlGameDescriptions, sizeof(AdlGameRecord), adlGames) {}

	const char *getEngineId() const override { return "adl"; }
	const char *getName() const override { return "ADL"; }
	const char *getOriginalCopyright() const override { return "Hi-Res Adventure games (C) Sierra On-Line"; }
};

} // namespace Adl

REGISTER_DETECTION_MODULE(ADL, Adl::AdlMetaEngineDetection)
