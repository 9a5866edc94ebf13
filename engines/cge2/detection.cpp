#include "base/detection/detection-export.h"
#include "engines/cge2/detection_tables.h"

namespace CGE2 {

class CGE2MetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	CGE2MetaEngineDetection() : AdvancedMetaEngineDetection(cge2GameDescriptions, sizeof(ADGameDescription), cge2Games) {}

	const char *getEngineId() const override { return "cge2"; }
	const char *getName() const override { return "CGE2"; }
	const char *getOriginalCopyright() const override { return "Sfinx (C) L.K. Avalon"; }
};

} // namespace CGE2

REGISTER_DETECTION_MODULE(CGE2, CGE2::CGE2MetaEngineDetection)
