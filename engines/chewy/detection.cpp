/*
 * Registers the detector for Chewy, which relies wholly on the base class's table matching.
 */
#include "base/detection/detection-export.h"
#include "engines/chewy/detection_tables.h"

class ChewyMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	ChewyMetaEngineDetection() : AdvancedMetaEngineDetection(chewyGameDescriptions, sizeof(ADGameDescription), chewyGames) {
		// The depth lets the scan go below the chosen directory, and the glob list limits which
		// subfolders it enters, here "txt".
		scanDepth = 2;
		directoryGlobList = chewyDirectoryGlobs;
	}

	const char *getEngineId() const override { return "chewy"; }
	const char *getName() const override { return "Chewy: Esc from F5"; }
	const char *getOriginalCopyright() const override { return "Chewy: Esc from F5 (C) New Generation Software"; }
};

REGISTER_DETECTION_MODULE(CHEWY, ChewyMetaEngineDetection)
