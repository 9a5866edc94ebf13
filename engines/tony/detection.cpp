#include "base/detection/detection-export.h"
#include "engines/tony/detection_tables.h"

class TonyMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TonyMetaEngineDetection() : AdvancedMetaEngineDetection(tonyGameDescriptions, sizeof(ADGameDescription), tonyGames) {}

	const char *getEngineId() const override { return "tony"; }
	const char *getName() const override { return "Tony Tough and the Night of Roasted Moths"; }
	const char *getOriginalCopyright() const override { return "Tony Tough and the Night of Roasted Moths (C) Prograph Research"; }
};

REGISTER_DETECTION_MODULE(TONY, TonyMetaEngineDetection)
