#include "base/detection/detection-export.h"
#include "engines/neverhood/detection_tables.h"

class NeverhoodMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	NeverhoodMetaEngineDetection() : AdvancedMetaEngineDetection(neverhoodGameDescriptions, sizeof(ADGameDescription), neverhoodGames) {
		defaultGuiOptions = neverhoodDefaultGuiOptions;
	}

	const char *getEngineId() const override { return "neverhood"; }
	const char *getName() const override { return "The Neverhood Chronicles"; }
	const char *getOriginalCopyright() const override { return "The Neverhood Chronicles (C) The Neverhood, Inc. and DreamWorks Interactive"; }

	const ExtraOptionList getExtraGuiOptions(const Common::String &) const override {
		return makeExtraOptionList(neverhoodExtraOptions);
	}
};

REGISTER_DETECTION_MODULE(NEVERHOOD, NeverhoodMetaEngineDetection)
