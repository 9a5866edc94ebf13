/*
 * Registers the draci detection module, which supplies the names, tables and debug channels that
 * its base class works from.
 */
#include "base/detection/detection-export.h"
#include "engines/draci/detection_tables.h"

class DraciMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The rows add no fields of their own, so the common record's size is the row size.
	DraciMetaEngineDetection() : AdvancedMetaEngineDetection(draciGameDescriptions, sizeof(ADGameDescription), draciGames) {}

	const char *getEngineId() const override { return "draci"; }
	const char *getName() const override { return "Draci Historie"; }
	const char *getOriginalCopyright() const override { return "Draci Historie (C) NoSense"; }
	const DebugChannelInfo *getDebugChannels() const override { return draciDebugChannels; }
};

REGISTER_DETECTION_MODULE(DRACI, DraciMetaEngineDetection)
