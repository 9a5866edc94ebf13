#include "base/detection/detection-export.h"
#include "engines/sci/detection_tables.h"

namespace Sci {

// Handing unlisted games to the run-time engine, the MIDI-mode default and
// the option panel are added with the rest of this module's own code.
class SciMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	SciMetaEngineDetection() : AdvancedMetaEngineDetection(sciGameDescriptions, sizeof(ADGameDescription), sciGames, sciOptionsList) {
		scanDepth = 3;
		directoryGlobList = sciDirectoryGlobs;
		matchRelativePaths = true;
	}

	const char *getEngineId() const override { return "sci"; }
	const char *getName() const override { return "SCI [all games]"; }
	const char *getOriginalCopyright() const override { return "Sierra's SCI games (C) Sierra On-Line"; }
	const DebugChannelInfo *getDebugChannels() const override { return sciDebugChannels; }
};

} // namespace Sci

REGISTER_DETECTION_MODULE(SCI, Sci::SciMetaEngineDetection)
