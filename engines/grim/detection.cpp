/*
 * Binds the Grim tables to the shared detector and registers the result; rows carry two extra
 * numbers after the common record, so both the full row size and a field list go along.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/grim/detection_tables.h"

namespace Grim {

class GrimMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	GrimMetaEngineDetection() : AdvancedMetaEngineDetection(grimGameDescriptions, sizeof(GrimGameRecord), grimGames, grimOptionsList) {
		engineFields = grimEngineFields;
		defaultGuiOptions = GUIO_NOMIDI;
	}

	const char *getEngineId() const override { return "grim"; }
	const char *getName() const override { return "Grim"; }
	const char *getOriginalCopyright() const override { return "Grim Fandango and Escape from Monkey Island (C) LucasArts"; }
	const DebugChannelInfo *getDebugChannels() const override { return grimDebugChannels; }

	// Passes the obsolete list as well, because an old target's id such as grimdemo has no entry
	// in grimGames and can be resolved only through its mapping to grim.
	PlainGameDescriptor findGame(const char *gameId) const override {
		return Engines::findGameID(gameId, grimGames, grimObsoleteGameIds);
	}
};

} // namespace Grim

REGISTER_DETECTION_MODULE(GRIM, Grim::GrimMetaEngineDetection)
