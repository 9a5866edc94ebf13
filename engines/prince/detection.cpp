/*
 * Hands one engine's detection tables, names and search settings to AdvancedMetaEngineDetection,
 * which does the matching.
 */
#include "base/detection/detection-export.h"
#include "engines/prince/detection_tables.h"

class PrinceMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// Rows are larger than ADGameDescription, so the size passed must be PrinceGameRecord's; the
	// common record comes first in each row.
	PrinceMetaEngineDetection() : AdvancedMetaEngineDetection(princeGameDescriptions, sizeof(PrinceGameRecord), princeGames) {
		engineFields = princeEngineFields;
		scanDepth = 2;
		directoryGlobList = princeDirectoryGlobs;
	}

	const char *getEngineId() const override { return "prince"; }
	const char *getName() const override { return "The Prince and the Coward"; }
	const char *getOriginalCopyright() const override { return "The Prince and the Coward (C) Metropolis Software"; }
	const DebugChannelInfo *getDebugChannels() const override { return princeDebugChannels; }
};

REGISTER_DETECTION_MODULE(PRINCE, PrinceMetaEngineDetection)
