/*
 * Describes the MADE titles to the shared table-driven detector and overrides its fallback, so
 * that an unlisted copy yields an empty result.
 */
#include "base/detection/detection-export.h"
#include "engines/made/detection_tables.h"

class MadeMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The size passed covers the four numbers behind the common record; engineFields names those
	// same four, so both must follow changes to MadeGameRecord.
	MadeMetaEngineDetection() : AdvancedMetaEngineDetection(madeGameDescriptions, sizeof(MadeGameRecord), madeGames) {
		engineFields = madeEngineFields;
	}

	const char *getEngineId() const override { return "made"; }
	const char *getName() const override { return "MADE"; }
	const char *getOriginalCopyright() const override { return "Return to Zork, Leather Goddesses of Phobos 2, The Manhole and Rodney's Funscreen (C) Activision"; }

	// Only listed copies are recognised: a directory no row names is never guessed at.
	ADDetectedGame fallbackDetect(const FileNodeMap &, const Common::FSList &, ADDetectedGameExtraInfo **) const override {
		return ADDetectedGame();
	}
};

REGISTER_DETECTION_MODULE(MADE, MadeMetaEngineDetection)
