#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/gui-options.h"
#include "engines/ultima/detection_tables.h"

namespace {

const ADExtraGuiOptionsMap ultimaOptionsList[] = {
	{GUIO_GAMEOPTION1, {"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

const char *const ultimaDirectoryGlobs[] = {
	"usecode",
	nullptr
};

// Options of the games built on the Ultima VIII engine, common to all of them.
const ExtraOptionInfo ultimaGeneralOptions[] = {
	{"Enable frame skipping", "Allow the game to skip animation frames when running too slow.", "frameSkip", false},
	{"Enable frame limiting", "Limits the speed of the game to prevent running too fast.", "frameLimit", true},
	{"Enable cheats", "Allow cheats by commands and a menu when player is clicked.", "cheat", false},
	{"Enable high resolution", "Enable a higher resolution for the game", "usehighres", false},
	{nullptr, nullptr, nullptr, false}
};

const ExtraOptionInfo ultima8Options[] = {
	{"Play foot step sounds", "Plays sound when the player moves.", "footsteps", true},
	{"Enable jump to mouse position", "Jumping while not moving targets the mouse cursor rather than direction only.", "targetedjump", true},
	{"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false},
	{"Enable font replacement", "Replaces game fonts with rendered fonts", "font_override", false},
	{"Enable font anti-aliasing", "When font anti-aliasing is enabled, the text is smoother.", "font_antialiasing", false},
	{nullptr, nullptr, nullptr, false}
};

const ExtraOptionInfo crusaderOptions[] = {
	{"Camera moves with Silencer", "Camera tracks the player movement rather than snapping to defined positions.", "camera_on_player", true},
	{nullptr, nullptr, nullptr, false}
};

// The game-specific options of a game, or null for the games that have none.
const ExtraOptionInfo *specificOptionsOf(const Common::String &gameId) {
	if (gameId == "ultima8")
		return ultima8Options;
	if (gameId == "remorse" || gameId == "regret")
		return crusaderOptions;
	return nullptr;
}

} // namespace

class UltimaMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	UltimaMetaEngineDetection() : AdvancedMetaEngineDetection(ultimaGameDescriptions, sizeof(UltimaGameRecord), ultimaGames, ultimaOptionsList) {
		engineFields = ultimaEngineFields;
		scanDepth = 2;
		directoryGlobList = ultimaDirectoryGlobs;
	}

	const char *getEngineId() const override { return "ultima"; }
	const char *getName() const override { return "Ultima"; }
	const char *getOriginalCopyright() const override {
		return "Ultima IV, Ultima VI, Ultima VIII, Worlds of Ultima and Crusader (C) Origin Systems";
	}

	// The options depend on the game behind the target, not on its codes:
	// only the games of the Ultima VIII engine have any.
	const ExtraOptionList getExtraGuiOptions(const Common::String &target) const override {
		const ExtraOptionInfo *specific = specificOptionsOf(getGameId(target));
		if (!specific)
			return ExtraOptionList();
		ExtraOptionList options = makeExtraOptionList(ultimaGeneralOptions);
		for (const ExtraOptionInfo &option : makeExtraOptionList(specific))
			options.push_back(option);
		return options;
	}

private:
	// The target's game id, read through the settings' active domain, which
	// is left as it was found.
	static Common::String getGameId(const Common::String &target) {
		const Common::String previousDomain = ConfMan.getActiveDomainName();
		ConfMan.setActiveDomain(target);
		const Common::String gameId = ConfMan.get("gameid");
		ConfMan.setActiveDomain(previousDomain);
		return gameId;
	}
};

REGISTER_DETECTION_MODULE(ULTIMA, UltimaMetaEngineDetection)
