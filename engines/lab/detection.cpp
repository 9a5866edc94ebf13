/*
 * Registers detection for one game from plain common records, with stricter variant matching and a
 * search of named subfolders.
 */
#include "base/detection/detection-export.h"
#include "engines/lab/detection_tables.h"

class LabMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	LabMetaEngineDetection() : AdvancedMetaEngineDetection(labGameDescriptions, sizeof(ADGameDescription), labGames) {
		// A requested variant text rules out rows with another one.
		matcherFlags = 1;
		// The depth leaves room for nesting, such as rooms inside game, but only folders that
		// match the list are entered.
		scanDepth = 4;
		directoryGlobList = labDirectoryGlobs;
	}

	const char *getEngineId() const override { return "lab"; }
	const char *getName() const override { return "Labyrinth of Time"; }
	const char *getOriginalCopyright() const override { return "The Labyrinth of Time (C) Terra Nova Development, published by Electronic Arts"; }
};

REGISTER_DETECTION_MODULE(LAB, LabMetaEngineDetection)
