#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/gob/detection_tables.h"

// Copies the table does not know are recognised by their file names and,
// for the Once Upon A Time series, by their archives; that fallback comes
// with the engine's archive reader.
class GobMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	GobMetaEngineDetection() : AdvancedMetaEngineDetection(Gob::gobGameDescriptions, sizeof(Gob::GobGameRecord), Gob::gobGames) {
		defaultGuiOptions = Common::String(Common::kGuiCode06);
	}

	const char *getEngineId() const override { return "gob"; }
	const char *getName() const override { return "Gob"; }
	const char *getOriginalCopyright() const override { return "Goblins games, Ween, Woodruff, Lost in Time, Urban Runner and others (C) Coktel Vision"; }
	const DebugChannelInfo *getDebugChannels() const override { return Gob::gobDebugChannels; }
};

REGISTER_DETECTION_MODULE(GOB, GobMetaEngineDetection)
