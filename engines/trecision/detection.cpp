/*
 * Describes the Trecision engine to the detector. Its save-screen option is tied to a GUI code
 * instead of being returned by an override, as the map passed to the base constructor shows.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/trecision/detection_tables.h"

namespace {

const ADExtraGuiOptionsMap trecisionOptionsList[] = {
	{GUIO_GAMEOPTION1, {"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

const char *const trecisionDirectoryGlobs[] = {
	"autorun",
	"data",
	nullptr
};

} // namespace

class TrecisionMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TrecisionMetaEngineDetection() : AdvancedMetaEngineDetection(trecisionGameDescriptions, sizeof(ADGameDescription), trecisionGames, trecisionOptionsList) {
		// The two codes are adjacent string literals that the compiler joins into one. Dropping
		// GUIO_GAMEOPTION1 here would remove the code that the option map is keyed on.
		defaultGuiOptions = GUIO_NOMIDI GUIO_GAMEOPTION1;
		scanDepth = 2;
		directoryGlobList = trecisionDirectoryGlobs;
	}

	const char *getEngineId() const override { return "trecision"; }
	const char *getName() const override { return "Trecision Adventure Module"; }
	const char *getOriginalCopyright() const override { return "Nightlong: Union City Conspiracy (C) Trecision"; }
};

REGISTER_DETECTION_MODULE(TRECISION, TrecisionMetaEngineDetection)
