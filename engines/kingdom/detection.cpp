/*
 * Registers detection for one game from plain common records; the constructor body stays empty
 * because no base setting is changed, and the one optional override supplies a debug channel list
 * with a single entry.
 */
#include "base/detection/detection-export.h"
#include "engines/kingdom/detection_tables.h"

class KingdomMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	KingdomMetaEngineDetection() : AdvancedMetaEngineDetection(kingdomGameDescriptions, sizeof(ADGameDescription), kingdomGames) {}

	const char *getEngineId() const override { return "kingdom"; }
	const char *getName() const override { return "Kingdom: The Far Reaches' Engine"; }
	const char *getOriginalCopyright() const override { return "Kingdom: The Far Reaches (C) Virtual Image Productions, published by Interplay"; }
	const DebugChannelInfo *getDebugChannels() const override { return kingdomDebugChannels; }
};

REGISTER_DETECTION_MODULE(KINGDOM, KingdomMetaEngineDetection)
