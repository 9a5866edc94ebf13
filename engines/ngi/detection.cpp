#include "base/detection/detection-export.h"
#include "engines/ngi/detection_tables.h"

class NGIMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	NGIMetaEngineDetection() : AdvancedMetaEngineDetection(ngiGameDescriptions, sizeof(NGIGameRecord), ngiGames) {
		engineFields = ngiEngineFields;
	}

	const char *getEngineId() const override { return "ngi"; }
	const char *getName() const override { return "Nikita Game Interface"; }
	const char *getOriginalCopyright() const override { return "Full Pipe and Magic Dream (C) their original authors"; }
	const DebugChannelInfo *getDebugChannels() const override { return ngiDebugChannels; }
};

REGISTER_DETECTION_MODULE(NGI, NGIMetaEngineDetection)
