/*
 * Registers detection for one game; besides the tables, the constructor passes an option list with
 * a single entry, cheat mode, which is off by default, and leaves the other base settings alone.
 */
#include "base/detection/detection-export.h"
#include "engines/hdb/detection_tables.h"

class HDBMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	HDBMetaEngineDetection() : AdvancedMetaEngineDetection(hdbGameDescriptions, sizeof(ADGameDescription), hdbGames, hdbOptionsList) {}

	const char *getEngineId() const override { return "hdb"; }
	const char *getName() const override { return "Hyperspace Delivery Boy!"; }
	const char *getOriginalCopyright() const override { return "Hyperspace Delivery Boy! (C) Monkeystone Games"; }
};

REGISTER_DETECTION_MODULE(HDB, HDBMetaEngineDetection)
