/*
 * Registers the dm detection module, whose base class does the work from the tables and the field
 * list handed to it.
 */
#include "base/detection/detection-export.h"
#include "engines/dm/detection_tables.h"

namespace DM {

class DMMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The size passed is that of the table's own row type, which is larger than the common record.
	DMMetaEngineDetection() : AdvancedMetaEngineDetection(dmGameDescriptions, sizeof(DMGameRecord), dmGames, dmOptionsList) {
		engineFields = dmEngineFields;
	}

	const char *getEngineId() const override { return "dm"; }
	const char *getName() const override { return "Dungeon Master"; }
	const char *getOriginalCopyright() const override { return "Dungeon Master (C) FTL Games"; }
};

} // namespace DM

REGISTER_DETECTION_MODULE(DM, DM::DMMetaEngineDetection)
