/*
 * Describes the Wintermute engine to the detector and hands unknown copies to the engine itself.
 * Its game list and row table hold nothing but their end markers, so the compiled table matches no
 * copy. What remains is fallbackDetect(), which passes the scanned files and the notices defined
 * here to detectWithRunTimeEngine().
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/runtime-fallback.h"
#include "engines/wintermute/detection_tables.h"

namespace Wintermute {

namespace {

// Each id is a bit of its own, so a set of channels fits one number: savegame and audio make 2 +
// 16 = 18. The next free id is 64.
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

// The null pointer ends the list, so further names go before it.
const char *const wintermuteDirectoryGlobs[] = {
	"language",
	"languages",
	"localization",
	nullptr
};

// A missing engine plugin is told once per run, not once per scanned directory.
bool warnOnce = true;

const RunTimeFallbackNotices wintermuteFallbackNotices = {
	"WINTERMUTE: Fallback detection is disabled.",
	"Engine plugin for Wintermute not present. Fallback detection is disabled.",
	warnOnce
};

} // namespace

class WintermuteMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	WintermuteMetaEngineDetection() : AdvancedMetaEngineDetection(wintermuteGameDescriptions, sizeof(WintermuteGameRecord), wintermuteGames, wintermuteOptionsList) {
		engineFields = wintermuteEngineFields;
		matcherFlags = 1;
		// Adjacent string literals joined into one text; it names both options of
		// wintermuteOptionsList.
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
		// extraInfo is not passed on, so this path leaves it as the caller set it.
		return detectWithRunTimeEngine(*this, wintermuteFallbackNotices, allFiles, fslist);
	}
};

} // namespace Wintermute

// Stands outside the namespace, hence the qualified class name.
REGISTER_DETECTION_MODULE(WINTERMUTE, Wintermute::WintermuteMetaEngineDetection)
