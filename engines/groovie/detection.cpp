/*
 * Registers detection for five games from one table whose rows are wider than the common record;
 * the constructor then sets how variants are matched and how the directory scan behaves.
 */
#include "base/detection/detection-export.h"
#include "engines/groovie/detection_tables.h"

namespace Groovie {

class GroovieMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	GroovieMetaEngineDetection() : AdvancedMetaEngineDetection(groovieGameDescriptions, sizeof(GroovieGameRecord), groovieGames, groovieOptionsList) {
		engineFields = groovieEngineFields;
		// A requested variant text rules out rows with another one.
		matcherFlags = 1;
		defaultGuiOptions = groovieDefaultGuiOptions;
		// Depth and globs work together: the glob names the subfolder that may be entered, MIDI,
		// and the depth limits how far down the scan goes.
		scanDepth = 2;
		directoryGlobList = groovieDirectoryGlobs;
	}

	const char *getEngineId() const override { return "groovie"; }
	const char *getName() const override { return "Groovie"; }
	const char *getOriginalCopyright() const override {
		return "The 7th Guest, The 11th Hour, Clandestiny, Uncle Henry's Playhouse and Tender Loving Care (C) Trilobyte";
	}
	const DebugChannelInfo *getDebugChannels() const override { return groovieDebugChannels; }
};

} // namespace Groovie

REGISTER_DETECTION_MODULE(GROOVIE, Groovie::GroovieMetaEngineDetection)
