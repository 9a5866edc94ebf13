/*
 * Registers the dreamweb detection module, which gives its base class the tables, an option map
 * and a default GUI option code.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/dreamweb/detection_tables.h"

class DreamWebMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The rows are plain ADGameDescription records, so no engineFields list is set in the body.
	DreamWebMetaEngineDetection() : AdvancedMetaEngineDetection(dreamwebGameDescriptions, sizeof(ADGameDescription), dreamwebGames, dreamwebOptionsList) {
		defaultGuiOptions = GUIO_NOMIDI;
	}

	const char *getEngineId() const override { return "dreamweb"; }
	const char *getName() const override { return "DreamWeb"; }
	const char *getOriginalCopyright() const override { return "DreamWeb (C) Creative Reality, published by Empire Interactive"; }
	const DebugChannelInfo *getDebugChannels() const override { return dreamwebDebugChannels; }
};

REGISTER_DETECTION_MODULE(DREAMWEB, DreamWebMetaEngineDetection)
