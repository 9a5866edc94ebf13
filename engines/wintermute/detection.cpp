#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/gui-options.h"
#include "common/textconsole.h"
#include "engines/wintermute/detection_tables.h"

namespace Wintermute {

namespace {

const DebugChannelInfo wintermuteDebugChannels[] = {
	{1, "enginelog", "Covers the same output as the log-file in WME"},
	{2, "savegame", "Savegames"},
	{4, "font", "Text-drawing-related messages"},
	{8, "file-access", "Non-critical problems like missing files"},
	{16, "audio", "audio-playback-related issues"},
	{32, "general", "various issues not covered by any of the above"},
	{0, nullptr, nullptr}
};

const ADExtraGuiOptionsMap wintermuteOptionsList[] = {
	{GUIO_GAMEOPTION1, {"Show FPS-counter", "Show the current number of frames per second in the upper left corner", "show_fps", false}},
	{GUIO_GAMEOPTION2, {"Sprite bilinear filtering (SLOW)", "Apply bilinear filtering to individual sprites", "bilinear_filtering", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

const char *const wintermuteDirectoryGlobs[] = {
	"language",
	"languages",
	"localization",
	nullptr
};

// The setting that lets a user switch the run-time engine's detection off.
const char kFallbackSettingKey[] = "always_run_fallback_detection_extern";

// A missing engine plugin is told once per run, not once per scanned directory.
bool warnOnce = true;

} // namespace

class WintermuteMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	WintermuteMetaEngineDetection() : AdvancedMetaEngineDetection(wintermuteGameDescriptions, sizeof(WintermuteGameRecord), wintermuteGames, wintermuteOptionsList) {
		matcherFlags = 1;
		defaultGuiOptions = GUIO_NOMIDI GUIO_GAMEOPTION1 GUIO_GAMEOPTION2;
		scanDepth = 2;
		directoryGlobList = wintermuteDirectoryGlobs;
	}

	const char *getEngineId() const override { return "wintermute"; }
	const char *getName() const override { return "Wintermute"; }
	const char *getOriginalCopyright() const override {
		return "Games made with the Wintermute Engine (C) their respective authors and publishers";
	}
	const DebugChannelInfo *getDebugChannels() const override { return wintermuteDebugChannels; }

	// Copies the table does not know are the run-time engine's business: it
	// reads a game's packages, which detection cannot. Without that engine
	// nothing is found.
	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		if (ConfMan.hasKey(kFallbackSettingKey) && !ConfMan.getBool(kFallbackSettingKey)) {
			warning("WINTERMUTE: Fallback detection is disabled.");
			return ADDetectedGame();
		}

		const Plugin *detectionPlugin = EngineMan.findPlugin(getEngineId());
		if (!detectionPlugin)
			return ADDetectedGame();

		const Plugin *enginePlugin = PluginMan.getEngineFromMetaEngine(detectionPlugin);
		if (!enginePlugin) {
			if (warnOnce) {
				warning("Engine plugin for Wintermute not present. Fallback detection is disabled.");
				warnOnce = false;
			}
			return ADDetectedGame();
		}

		// The engine registered under this id must be a run-time engine.
		const AdvancedMetaEngine *engine = dynamic_cast<const AdvancedMetaEngine *>(enginePlugin->getObject());
		if (!engine)
			error("Invalid cast of plugin %s", enginePlugin->getName());

		if (engine->keepsDefaultFallbackDetectExtern())
			return ADDetectedGame();
		return engine->fallbackDetectExtern(md5ByteLimit, allFiles, fslist, nullptr);
	}
};

} // namespace Wintermute

REGISTER_DETECTION_MODULE(WINTERMUTE, Wintermute::WintermuteMetaEngineDetection)
