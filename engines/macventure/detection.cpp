#include "base/detection/detection-export.h"
#include "engines/macventure/detection_tables.h"

namespace MacVenture {

class MacVentureMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	MacVentureMetaEngineDetection() : AdvancedMetaEngineDetection(macventureGameDescriptions, sizeof(ADGameDescription), macventureGames) {}

	const char *getEngineId() const override { return "macventure"; }
	const char *getName() const override { return "MacVenture"; }
	const char *getOriginalCopyright() const override { return "Deja Vu, Uninvited and Shadowgate (C) ICOM Simulations"; }
};

} // namespace MacVenture

REGISTER_DETECTION_MODULE(MACVENTURE, MacVenture::MacVentureMetaEngineDetection)
