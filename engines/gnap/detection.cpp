/*
 * Registers the Gnap engine's detection with the host: the class hands the base detector the
 * release table, its row size and the title list, and answers for the engine's id, names and debug
 * channels.
 */
#include "base/detection/detection-export.h"
#include "engines/gnap/detection_tables.h"

class GnapMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	GnapMetaEngineDetection() : AdvancedMetaEngineDetection(gnapGameDescriptions, sizeof(ADGameDescription), gnapGames) {
		scanDepth = 3;
	}

	const char *getEngineId() const override { return "gnap"; }
	const char *getName() const override { return "Gnap"; }
	const char *getOriginalCopyright() const override { return "Gnap (C) Artech Digital Entertainment, published by Fox Interactive"; }
	const DebugChannelInfo *getDebugChannels() const override { return gnapDebugChannels; }
};

REGISTER_DETECTION_MODULE(GNAP, GnapMetaEngineDetection)
