#include "base/detection/detection-export.h"
#include "engines/cryomni3d/detection_tables.h"

namespace CryOmni3D {

class CryOmni3DMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	CryOmni3DMetaEngineDetection() : AdvancedMetaEngineDetection(cryomni3dGameDescriptions, sizeof(CryOmni3DGameRecord), cryomni3dGames) {}

	const char *getEngineId() const override { return "cryomni3d"; }
	const char *getName() const override { return "Cryo Omni3D"; }
	const char *getOriginalCopyright() const override { return "Versailles 1685 (C) Cryo Interactive Entertainment"; }
};

} // namespace CryOmni3D

REGISTER_DETECTION_MODULE(CRYOMNI3D, CryOmni3D::CryOmni3DMetaEngineDetection)
