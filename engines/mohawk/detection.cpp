#include "base/detection/detection-export.h"
#include "engines/mohawk/detection_tables.h"

class MohawkMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	MohawkMetaEngineDetection() : AdvancedMetaEngineDetection(mohawkGameDescriptions, sizeof(MohawkGameRecord), mohawkGames) {}

	const char *getEngineId() const override { return "mohawk"; }
	const char *getName() const override { return "Mohawk"; }
	const char *getOriginalCopyright() const override { return "Myst and Riven (C) Cyan\nLiving Books (C) Broderbund"; }
};

REGISTER_DETECTION_MODULE(MOHAWK, MohawkMetaEngineDetection)
