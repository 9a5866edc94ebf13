/*
 * Describes The Longest Journey to the advanced detector: the constructor passes on the game
 * tables and the option list, and the base class does the matching. The registration at the end
 * stands outside the namespace, so it names the class in full.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/stark/detection_tables.h"

namespace Stark {

namespace {

// Each channel has a bit of its own, so a sum stands for one set only: 5 is Archive and XRC.
const DebugChannelInfo starkDebugChannels[] = {
	{1, "Archive", "Debug the archive loading"},
	{2, "XMG", "Debug the loading of XMG images"},
	{4, "XRC", "Debug the loading of XRC resource trees"},
	{8, "Modding", "Debug the loading of modded assets"},
	{16, "Animation", "Debug the animation changes"},
	{32, "Unknown", "Debug unknown values on the data"},
	{0, nullptr, nullptr}
};

const ADExtraGuiOptionsMap starkOptionsList[] = {
	{GUIO_GAMEOPTION1, {"Load modded assets", "Enable loading of external replacement assets.", "enable_assets_mod", true}},
	{GUIO_GAMEOPTION2, {"Enable linear filtering of the backgrounds images", "When linear filtering is enabled the background graphics are smoother in full screen mode, at the cost of some details.", "use_linear_filtering", true}},
	{GUIO_GAMEOPTION3, {"Enable font anti-aliasing", "When font anti-aliasing is enabled, the text is smoother.", "enable_font_antialiasing", true}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

} // namespace

class StarkMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	StarkMetaEngineDetection() : AdvancedMetaEngineDetection(starkGameDescriptions, sizeof(ADGameDescription), starkGames, starkOptionsList) {
		// These macros are string literals that the compiler joins into one string, hence no
		// operators between them. The three game option codes are the keys of starkOptionsList.
		defaultGuiOptions = GUIO_NOMIDI GUIO_GAMEOPTION1 GUIO_GAMEOPTION2 GUIO_GAMEOPTION3;
	}

	const char *getEngineId() const override { return "stark"; }
	const char *getName() const override { return "Stark"; }
	const char *getOriginalCopyright() const override { return "The Longest Journey (C) Funcom"; }
	const DebugChannelInfo *getDebugChannels() const override { return starkDebugChannels; }
};

} // namespace Stark

REGISTER_DETECTION_MODULE(STARK, Stark::StarkMetaEngineDetection)
