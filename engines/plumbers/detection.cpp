/*
 * Gives the detection framework the tables and names for one engine; it adds no matching of its
 * own, leaving that to AdvancedMetaEngineDetection.
 */
#include "base/detection/detection-export.h"
#include "engines/plumbers/detection_tables.h"

class PlumbersMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// Rows here are bare ADGameDescription records, so that type's size is the step between rows.
	PlumbersMetaEngineDetection() : AdvancedMetaEngineDetection(plumbersGameDescriptions, sizeof(ADGameDescription), plumbersGames) {}

	const char *getEngineId() const override { return "plumbers"; }
	const char *getName() const override { return "Plumbers Don't Wear Ties"; }
	const char *getOriginalCopyright() const override { return "Plumbers Don't Wear Ties! (C) its original authors"; }
	const DebugChannelInfo *getDebugChannels() const override { return plumbersDebugChannels; }
};

REGISTER_DETECTION_MODULE(PLUMBERS, PlumbersMetaEngineDetection)
