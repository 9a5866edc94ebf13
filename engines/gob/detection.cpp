#include "base/detection/detection-export.h"
#include "engines/gob/detection_tables.h"

class GobMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	GobMetaEngineDetection() : AdvancedMetaEngineDetection(Gob::gobGameDescriptions, sizeof(Gob::GobGameRecord), Gob::gobGames) {}

	const char *getEngineId() const override { return "gob"; }
	const char *getName() const override { return "Gob"; }
	const char *getOriginalCopyright() const override { return "Gob engine games (C) Coktel Vision"; }
};

REGISTER_DETECTION_MODULE(GOB, GobMetaEngineDetection)
