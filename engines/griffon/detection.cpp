/*
 * Registers a detection module for one game, handing the base class the id list and a release
 * table that has no rows yet; rows are plain common records, so the row size is that of
 * ADGameDescription.
 */
#include "base/detection/detection-export.h"
#include "engines/griffon/detection_tables.h"

class GriffonMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	GriffonMetaEngineDetection() : AdvancedMetaEngineDetection(griffonGameDescriptions, sizeof(ADGameDescription), griffonGames) {}

	const char *getEngineId() const override { return "griffon"; }
	const char *getName() const override { return "Griffon Engine"; }
	const char *getOriginalCopyright() const override { return "The Griffon Legend (C) Syn9"; }
};

REGISTER_DETECTION_MODULE(GRIFFON, GriffonMetaEngineDetection)
