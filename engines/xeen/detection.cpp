#include "base/detection/detection-export.h"
#include "engines/xeen/detection_tables.h"

class XeenMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	XeenMetaEngineDetection() : AdvancedMetaEngineDetection(xeenGameDescriptions, sizeof(XeenGameRecord), xeenGames) {}

	const char *getEngineId() const override { return "xeen"; }
	const char *getName() const override { return "Xeen"; }
	const char *getOriginalCopyright() const override { return "Might and Magic: World of Xeen (C) New World Computing"; }
};

REGISTER_DETECTION_MODULE(XEEN, XeenMetaEngineDetection)
