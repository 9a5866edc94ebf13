/*
 * Describes the Z-Vision engine to the detector: two games, their options, directory names and a
 * row type that adds two numbers to the common record.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/zvision/detection_tables.h"

namespace {

const ADExtraGuiOptionsMap zvisionOptionsList[] = {
	{GUIO_GAMEOPTION1, {"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false}},
	{GUIO_GAMEOPTION2, {"Double FPS", "Increase framerate from 30 to 60 FPS", "doublefps", false}},
	{GUIO_GAMEOPTION3, {"Enable Venus", "Enable the Venus help system", "venusenabled", true}},
	{GUIO_GAMEOPTION4, {"Disable animation while turning", "Disable animation while turning in panorama mode", "noanimwhileturning", false}},
	{GUIO_GAMEOPTION5, {"Use high resolution MPEG video", "Use MPEG video from the DVD version instead of lower resolution AVI", "mpegmovies", true}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

// Ends with a null pointer in place of a length.
const char *const zvisionDirectoryGlobs[] = {
	"znemscr",
	"taunts",
	nullptr
};

} // namespace

class ZVisionMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The size has to be that of the full record: OwnedRow allots its storage by it, and gameType
	// and features must fit.
	ZVisionMetaEngineDetection() : AdvancedMetaEngineDetection(zvisionGameDescriptions, sizeof(ZVisionGameRecord), zvisionGames, zvisionOptionsList) {
		// Sets the order of a user row's engine words: {1, 0} gives gameType 1 and features 0, and
		// a single word is refused.
		engineFields = zvisionEngineFields;
		scanDepth = 2;
		directoryGlobList = zvisionDirectoryGlobs;
	}

	const char *getEngineId() const override { return "zvision"; }
	const char *getName() const override { return "Z-Vision"; }
	const char *getOriginalCopyright() const override { return "Zork Nemesis: The Forbidden Lands and Zork: Grand Inquisitor (C) Activision"; }
};

REGISTER_DETECTION_MODULE(ZVISION, ZVisionMetaEngineDetection)
