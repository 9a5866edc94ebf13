/*
 * Describes the three MacVenture titles to the shared detector, which does the matching; the class
 * supplies tables, settings and identity strings.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/macventure/detection_tables.h"

namespace MacVenture {

class MacVentureMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// Rows here are bare common records with no engine numbers behind them, so the common size is
	// passed and engineFields is not set.
	MacVentureMetaEngineDetection() : AdvancedMetaEngineDetection(macventureGameDescriptions, sizeof(ADGameDescription), macventureGames) {
		md5ByteLimit = 5000000;
		defaultGuiOptions = GUIO_NOMIDI;
	}

	const char *getEngineId() const override { return "macventure"; }
	const char *getName() const override { return "MacVenture"; }
	const char *getOriginalCopyright() const override { return "Shadowgate, Deja Vu and Deja Vu II (C) ICOM Simulations"; }
	const DebugChannelInfo *getDebugChannels() const override { return macventureDebugChannels; }
};

} // namespace MacVenture

REGISTER_DETECTION_MODULE(MACVENTURE, MacVenture::MacVentureMetaEngineDetection)
