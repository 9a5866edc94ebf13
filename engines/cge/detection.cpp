#include "base/detection/detection-export.h"
#include "engines/cge/detection_tables.h"

namespace CGE {

class CGEMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	CGEMetaEngineDetection() : AdvancedMetaEngineDetection(cgeGameDescriptions, sizeof(ADGameDescription), cgeGames) {}

	const char *getEngineId() const override { return "cge"; }
	const char *getName() const override { return "CGE"; }
	const char *getOriginalCopyright() const override { return "Soltys (C) L.K. Avalon"; }
};

} // namespace CGE

REGISTER_DETECTION_MODULE(CGE, CGE::CGEMetaEngineDetection)
