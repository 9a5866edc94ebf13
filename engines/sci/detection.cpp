#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "engines/runtime-fallback.h"
#include "engines/sci/detection_tables.h"
#include "engines/sci/options-widget.h"

namespace Sci {

namespace {

// A missing engine plugin is told once per run, not once per scanned directory.
bool engineMissingWarningDue = true;

const RunTimeFallbackNotices sciFallbackNotices = {
	"SCI: Fallback detection is disabled.",
	"Engine plugin for SCI not present. Fallback detection is disabled.",
	engineMissingWarningDue
};

} // namespace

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

	void registerDefaultSettings(const Common::String &target) const override {
		AdvancedMetaEngineDetection::registerDefaultSettings(target);
		ConfMan.registerDefault("midi_mode", 0);
	}

	GUI::OptionsContainerWidget *buildEngineOptionsWidgetStatic(GUI::GuiObject *boss, const Common::String &name,
	                                                            const Common::String &target) const override {
		return new OptionsWidget(boss, name, target);
	}

	// Unlisted games are the run-time engine's business: it reads the game's
	// resource maps and scripts to tell one from another, which detection
	// does not.
	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		return detectWithRunTimeEngine(*this, sciFallbackNotices, allFiles, fslist);
	}
};

} // namespace Sci

REGISTER_DETECTION_MODULE(SCI, Sci::SciMetaEngineDetection)
