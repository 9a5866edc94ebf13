/*
 * Registers the dragons detection module, with rows wider than the common record and settings for
 * looking into subdirectories.
 */
#include "base/detection/detection-export.h"
#include "engines/dragons/detection_tables.h"

class DragonsMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	DragonsMetaEngineDetection() : AdvancedMetaEngineDetection(dragonsGameDescriptions, sizeof(DragonsGameRecord), dragonsGames) {
		engineFields = dragonsEngineFields;
		// FileMapKey heeds a depth above 1 only when glob patterns come with it, so the depth and
		// the list below belong together.
		scanDepth = 2;
		directoryGlobList = dragonsDirectoryGlobs;
	}

	const char *getEngineId() const override { return "dragons"; }
	const char *getName() const override { return "Blazing Dragons"; }
	const char *getOriginalCopyright() const override { return "Blazing Dragons (C) Illusions Gaming Company, published by Crystal Dynamics"; }
};

REGISTER_DETECTION_MODULE(DRAGONS, DragonsMetaEngineDetection)
