/*
 * Describes the two Sherlock Holmes games to the advanced detector, which does the matching from
 * the tables handed to it in the constructor.
 */
#include "base/detection/detection-export.h"
#include "engines/sherlock/detection_tables.h"

class SherlockMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The row size is that of SherlockGameRecord, since each row carries two more numbers after
	// the common record.
	SherlockMetaEngineDetection() : AdvancedMetaEngineDetection(sherlockGameDescriptions, sizeof(SherlockGameRecord), sherlockGames, sherlockOptionsList) {
		engineFields = sherlockEngineFields;
	}

	const char *getEngineId() const override { return "sherlock"; }
	const char *getName() const override { return "Sherlock"; }
	const char *getOriginalCopyright() const override {
		return "The Lost Files of Sherlock Holmes: The Case of the Serrated Scalpel and The Case of the Rose Tattoo (C) Mythos Software and Electronic Arts";
	}
	const DebugChannelInfo *getDebugChannels() const override { return sherlockDebugChannels; }
};

REGISTER_DETECTION_MODULE(SHERLOCK, SherlockMetaEngineDetection)
