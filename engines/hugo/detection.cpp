#include "base/detection/detection-export.h"
#include "engines/hugo/detection_tables.h"

namespace Hugo {

class HugoMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	HugoMetaEngineDetection() : AdvancedMetaEngineDetection(hugoGameDescriptions, sizeof(HugoGameRecord), hugoGames) {}

	const char *getEngineId() const override { return "hugo"; }
	const char *getName() const override { return "Hugo"; }
	const char *getOriginalCopyright() const override { return "Hugo's House of Horrors and its sequels (C) Gray Design Associates"; }
};

} // namespace Hugo

REGISTER_DETECTION_MODULE(HUGO, Hugo::HugoMetaEngineDetection)
