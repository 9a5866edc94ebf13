#include "base/detection/detection-export.h"
#include "engines/mads/detection_tables.h"

// Supplies the shared detector with the tables for three MicroProse titles; matching is inherited.
class MADSMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// Unlike an engine without extra options, this one passes a fourth table, whose keys "0" to
	// "3" each stand for one on-by-default setting.
	MADSMetaEngineDetection() : AdvancedMetaEngineDetection(madsGameDescriptions, sizeof(MADSGameRecord), madsGames, madsOptionsList) {
		engineFields = madsEngineFields;
		scanDepth = 3;
	}

	const char *getEngineId() const override { return "mads"; }
	const char *getName() const override { return "MADS"; }
	const char *getOriginalCopyright() const override { return "Rex Nebular and the Cosmic Gender Bender, Dragonsphere and Return of the Phantom (C) MicroProse"; }
	const DebugChannelInfo *getDebugChannels() const override { return madsDebugChannels; }
};

REGISTER_DETECTION_MODULE(MADS, MADSMetaEngineDetection)
