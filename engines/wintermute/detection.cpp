#include "base/detection/detection-export.h"
#include "engines/wintermute/detection_tables.h"

namespace Wintermute {

class WintermuteMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	WintermuteMetaEngineDetection() : AdvancedMetaEngineDetection(wintermuteGameDescriptions, sizeof(WintermuteGameRecord), wintermuteGames) {}

	const char *getEngineId() const override { return "wintermute"; }
	const char *getName() const override { return "Wintermute"; }
	const char *getOriginalCopyright() const override { return "Wintermute games (C) their respective authors"; }
};

} // namespace Wintermute

REGISTER_DETECTION_MODULE(WINTERMUTE, Wintermute::WintermuteMetaEngineDetection)
