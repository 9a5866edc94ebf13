/*
 * Registers detection for two games that share one table of extended rows.
 */
#include "base/detection/detection-export.h"
#include "engines/illusions/detection_tables.h"

class IllusionsMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	IllusionsMetaEngineDetection() : AdvancedMetaEngineDetection(illusionsGameDescriptions, sizeof(IllusionsGameRecord), illusionsGames) {
		// This list must follow what IllusionsGameRecord holds after desc, in the same order; a
		// number added to the record needs an entry there too.
		engineFields = illusionsEngineFields;
		scanDepth = 2;
		directoryGlobList = illusionsDirectoryGlobs;
	}

	const char *getEngineId() const override { return "illusions"; }
	const char *getName() const override { return "Illusions"; }
	const char *getOriginalCopyright() const override {
		return "Beavis and Butt-head Do U and Duckman (C) Illusions Gaming Company";
	}
};

REGISTER_DETECTION_MODULE(ILLUSIONS, IllusionsMetaEngineDetection)
