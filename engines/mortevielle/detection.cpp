/*
 * Describes Mortville Manor to the shared detector: the constructor hands over the table and
 * tightens two settings, and matching is inherited.
 */
#include "base/detection/detection-export.h"
#include "engines/mortevielle/detection_tables.h"

class MortevielleMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The extended record's size is the step between rows, so it has to stay paired with the type
	// of mortevielleGameDescriptions.
	MortevielleMetaEngineDetection() : AdvancedMetaEngineDetection(mortevielleGameDescriptions, sizeof(MortevielleGameRecord), mortevielleGames) {
		engineFields = mortevielleEngineFields;
		md5ByteLimit = 512;
		matcherFlags = 1; // a requested variant text rules out rows with another one
	}

	const char *getEngineId() const override { return "mortevielle"; }
	const char *getName() const override { return "Mortville Manor"; }
	const char *getOriginalCopyright() const override { return "Mortville Manor (C) Lankhor"; }
	const DebugChannelInfo *getDebugChannels() const override { return mortevielleDebugChannels; }
};

REGISTER_DETECTION_MODULE(MORTEVIELLE, MortevielleMetaEngineDetection)
