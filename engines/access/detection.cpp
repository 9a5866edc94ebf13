#include "base/detection/detection-export.h"
#include "engines/access/detection_tables.h"

class AccessMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AccessMetaEngineDetection() : AdvancedMetaEngineDetection(accessGameDescriptions, sizeof(AccessGameRecord), accessGames) {}

	const char *getEngineId() const override { return "access"; }
	const char *getName() const override { return "Access"; }
	const char *getOriginalCopyright() const override { return "Amazon: Guardians of Eden and Martian Memorandum (C) Access Software"; }
};

REGISTER_DETECTION_MODULE(ACCESS, AccessMetaEngineDetection)
