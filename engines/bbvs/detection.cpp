/*
 * Registers the detector for Virtual Stupidity, which relies on the base class to match files
 * against the row table.
 */
#include "base/detection/detection-export.h"
#include "engines/bbvs/detection_tables.h"

class BbvsMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	BbvsMetaEngineDetection() : AdvancedMetaEngineDetection(bbvsGameDescriptions, sizeof(ADGameDescription), bbvsGames) {
		// Depth and globs work together: they let the search enter "vnm" subdirectories.
		scanDepth = 3;
		directoryGlobList = bbvsDirectoryGlobs;
	}

	const char *getEngineId() const override { return "bbvs"; }
	const char *getName() const override { return "MTV's Beavis and Butt-head in Virtual Stupidity"; }
	const char *getOriginalCopyright() const override { return "Beavis and Butt-head in Virtual Stupidity (C) Viacom New Media"; }
};

REGISTER_DETECTION_MODULE(BBVS, BbvsMetaEngineDetection)
