#include "base/detection/detection-export.h"
#include "engines/toon/detection_tables.h"

class ToonMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	ToonMetaEngineDetection() : AdvancedMetaEngineDetection(toonGameDescriptions, sizeof(ADGameDescription), toonGames) {}

	const char *getEngineId() const override { return "toon"; }
	const char *getName() const override { return "Toonstruck"; }
	const char *getOriginalCopyright() const override { return "Toonstruck (C) Burst Studios and Virgin Interactive"; }
};

REGISTER_DETECTION_MODULE(TOON, ToonMetaEngineDetection)
