/*
 * Describes the engine to the shared table-driven detector and registers it; the class supplies
 * tables, settings and names, and leaves the matching to its base class.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/agos/detection_tables.h"

static const DebugChannelInfo agosDebugChannels[] = {
	{1, "opcode", "Opcode debug level"},
	{2, "vga_opcode", "VGA Opcode debug level"},
	{4, "subroutine", "Subroutine debug level"},
	{8, "vga_script", "VGA Script debug level"},
	{0, nullptr, nullptr}
};

class AgosMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The row size is passed because each row is longer than the common record, and the base class
	// needs it to step from row to row.
	AgosMetaEngineDetection() : AdvancedMetaEngineDetection(agosGameDescriptions, sizeof(AgosGameRecord), agosGames) {
		engineFields = agosEngineFields;
		defaultGuiOptions = Common::String(Common::kGuiCode06);
		scanDepth = 2;
		directoryGlobList = agosDirectoryGlobs;
	}

	const char *getEngineId() const override { return "agos"; }
	const char *getName() const override { return "AGOS"; }
	const char *getOriginalCopyright() const override { return "Simon the Sorcerer games and The Feeble Files (C) Adventure Soft\nPersonal Nightmare, Elvira and Waxworks (C) Horror Soft"; }
	const DebugChannelInfo *getDebugChannels() const override { return agosDebugChannels; }

	// Passing the obsolete identifiers lets an old target such as "simon1talkie" resolve to
	// "simon1".
	PlainGameDescriptor findGame(const char *gameId) const override {
		return Engines::findGameID(gameId, gameIdList, agosObsoleteGameIds);
	}
};

REGISTER_DETECTION_MODULE(AGOS, AgosMetaEngineDetection)
