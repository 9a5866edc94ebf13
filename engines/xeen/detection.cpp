/*
 * Describes the Xeen engine to the detector: its games, debug channels, options and row layout.
 * Its rows are longer than the common record, so the constructor passes both their size and the
 * list of added fields.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/xeen/detection_tables.h"

namespace {

// The ids are separate bits and can be combined: scripts and sound make 2 + 8 = 10.
const DebugChannelInfo xeenDebugChannels[] = {
	{1, "Path", "Pathfinding debug level"},
	{2, "scripts", "Game scripts"},
	{4, "graphics", "Graphics handling"},
	{8, "sound", "Sound processing"},
	{0, nullptr, nullptr}
};

const ADExtraGuiOptionsMap xeenOptionsList[] = {
	{GUIO_GAMEOPTION1, {"Show item costs in standard inventory mode", "Shows item costs in standard inventory mode, allowing the value of items to be compared", "ShowItemCosts", false}},
	{GUIO_GAMEOPTION2, {"More durable armor", "Armor won't break until character is at -80HP, rather than merely -10HP", "DurableArmor", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

} // namespace

class XeenMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	XeenMetaEngineDetection() : AdvancedMetaEngineDetection(xeenGameDescriptions, sizeof(XeenGameRecord), xeenGames, xeenOptionsList) {
		// Without this declaration userRowsRefusal() would turn the module away, as its row size
		// differs from the common record's.
		engineFields = xeenEngineFields;
		scanDepth = 3;
	}

	const char *getEngineId() const override { return "xeen"; }
	const char *getName() const override { return "Xeen"; }
	const char *getOriginalCopyright() const override {
		return "Might and Magic IV: Clouds of Xeen, Might and Magic V: Darkside of Xeen and Swords of Xeen (C) New World Computing";
	}
	const DebugChannelInfo *getDebugChannels() const override { return xeenDebugChannels; }
};

REGISTER_DETECTION_MODULE(XEEN, XeenMetaEngineDetection)
