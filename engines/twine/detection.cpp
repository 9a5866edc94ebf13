/*
 * Describes the engine of both Little Big Adventure games to the detector and supplies their
 * options. The base class does the matching from the tables it is given, with its default scan
 * settings.
 */
#include "base/detection/detection-export.h"
#include "engines/twine/detection_tables.h"

namespace {

// Every game of the engine offers the same options.
const ExtraOptionInfo twineOptions[] = {
	{"Enable wall collisions", "Enable the original wall collision damage", "wallcollision", false},
	{"Disable save menu", "The original only had autosaves. This allows you to save whenever you want.", "useautosaving", false},
	{"Enable mouse", "Enable the mouse for the UI", "mouse", true},
	{"Enable high resolution", "Enable a higher resolution for the game", "usehighres", false},
	{"Enable sound", "Enable the sound for the game", "sound", true},
	{"Enable audio CD", "Enable the original audio cd track", "usecd", false},
	{"Enable movies", "Enable the cutscenes for the game", "movie", true},
	{"Use the USA version", "Enable the USA specific version flags", "version", false},
	{"Enable voices", "Enable the voices for the game", "voice", true},
	{"Enable text", "Enable the text for the game", "displaytext", true},
	{"Enable debug mode", "Enable the debug mode", "debug", false},
	{nullptr, nullptr, nullptr, false}
};

} // namespace

class TwinEMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TwinEMetaEngineDetection() : AdvancedMetaEngineDetection(twineGameDescriptions, sizeof(ADGameDescription), twineGames) {}

	const char *getEngineId() const override { return "twine"; }
	const char *getName() const override { return "Little Big Adventure"; }
	const char *getOriginalCopyright() const override {
		return "Little Big Adventure and Little Big Adventure 2 (C) Adeline Software International";
	}

	// Converts the whole table without looking at the target, so an option added there shows up
	// for both games. Each row holds a label, a tooltip, a settings key and the default value:
	// mouse, sound, movies, voices and text start on, the others off. The null row must stay last,
	// as it ends the list.
	const ExtraOptionList getExtraGuiOptions(const Common::String &target) const override {
		return makeExtraOptionList(twineOptions);
	}
};

REGISTER_DETECTION_MODULE(TWINE, TwinEMetaEngineDetection)
