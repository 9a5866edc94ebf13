/*
 * Describes the Mohawk titles to the shared detector and adds three engine-specific steps. Copies
 * the table does not list are recognised by file names alone, detected Myst and Riven editions may
 * gain a choice of languages, and a target's default settings depend on its game identifier. The
 * rest of the matching is inherited.
 */
#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/gui-options.h"
#include "engines/mohawk/detection_tables.h"

class MohawkMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	MohawkMetaEngineDetection() : AdvancedMetaEngineDetection(mohawkGameDescriptions, sizeof(MohawkGameRecord), mohawkGames) {
		engineFields = mohawkEngineFields;
		scanDepth = 2;
		directoryGlobList = mohawkDirectoryGlobs;
	}

	const char *getEngineId() const override { return "mohawk"; }
	const char *getName() const override { return "Mohawk"; }
	const char *getOriginalCopyright() const override {
		return "Myst and Riven (C) Cyan\n"
		       "Living Books, Carmen Sandiego and Dr. Seuss titles (C) Broderbund";
	}

	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &, ADDetectedGameExtraInfo **) const override {
		// A directory with myst.dat and help.dat fits both the plain Myst entry and the
		// Masterpiece one; the latter names two files against one, so it is reported.
		return detectGameFilebased(allFiles, mohawkFileBasedFallback);
	}

	// The multi-language anniversary editions carry no language of their
	// own; the game options their rows carry mark them, and the languages
	// they can be played in are offered instead.
	DetectedGame toDetectedGame(const ADDetectedGame &adGame, ADDetectedGameExtraInfo *extraInfo = nullptr) const override {
		// The base conversion comes first because the option codes tested below are read from its
		// result.
		DetectedGame game = AdvancedMetaEngineDetection::toDetectedGame(adGame, extraInfo);
		const Common::String options = game.getGUIOptions();
		const bool option1 = Common::checkGameGUIOption(GUIO_GAMEOPTION1, options);
		const bool option2 = Common::checkGameGUIOption(GUIO_GAMEOPTION2, options);
		// Myst needs both codes, Riven only the second; a Myst row with just one of them is
		// returned unchanged.
		if (game.gameId == "myst" && option1 && option2)
			appendLanguageOptions(game, mystLanguages);
		else if (game.gameId == "riven" && option2)
			appendLanguageOptions(game, rivenLanguages);
		return game;
	}

	void registerDefaultSettings(const Common::String &target) const override {
		const Common::String gameId = ConfMan.get("gameid", target);
		if (gameId == "myst" || gameId == "makingofmyst")
			registerMystDefaults();
		else if (gameId == "riven")
			registerRivenDefaults();
		else
			AdvancedMetaEngineDetection::registerDefaultSettings(target);
	}

private:
	static void appendLanguageOptions(DetectedGame &game, const MohawkGameLanguage *languages) {
		// The list must end with UNK_LANG, as nothing else stops the loop; mystLanguages thus
		// appends five languages.
		for (const MohawkGameLanguage *entry = languages; entry->language != Common::UNK_LANG; ++entry)
			game.appendGUIOptions(Common::getGameGUIOptionsDescriptionLanguage(entry->language));
	}

	static void registerMystDefaults() {
		ConfMan.registerDefault("playmystflyby", false);
		ConfMan.registerDefault("zip_mode", false);
		ConfMan.registerDefault("transition_mode", false);
		ConfMan.registerDefault("fuzzy_logic", false);
		ConfMan.registerDefault("cdromdelay", false);
	}

	static void registerRivenDefaults() {
		ConfMan.registerDefault("zip_mode", false);
		ConfMan.registerDefault("water_effects", true);
		// Myst registers this same key as a boolean, while Riven's default is a number.
		ConfMan.registerDefault("transition_mode", 5001);
	}
};

REGISTER_DETECTION_MODULE(MOHAWK, MohawkMetaEngineDetection)
