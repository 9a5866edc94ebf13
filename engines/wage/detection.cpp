/*
 * Describes the WAGE engine to the detector, using plain common records as rows.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/wage/detection_tables.h"

class WageMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	WageMetaEngineDetection() : AdvancedMetaEngineDetection(wageGameDescriptions, sizeof(ADGameDescription), wageGames) {
		// 2 * 1024 * 1024 bytes, or 2 MiB.
		md5ByteLimit = 2097152;
		// The macros are string literals, which the compiler joins when they stand side by side
		// without an operator.
		defaultGuiOptions = GUIO_NOSPEECH GUIO_NOMIDI;
	}

	const char *getEngineId() const override { return "wage"; }
	const char *getName() const override { return "World Adventure Game Engine"; }
	const char *getOriginalCopyright() const override {
		return "Another Fine Mess, Camp Cantitoe, Enchanted Scepters and the other World Builder games (C) their respective authors";
	}
};

REGISTER_DETECTION_MODULE(WAGE, WageMetaEngineDetection)
