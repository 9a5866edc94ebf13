/*
 * Registers the SAGA2 detection module, which supplies the base class with its tables, the size of
 * its longer rows and the fields they add. Its debug channels are handed out through an override
 * instead of the constructor.
 */
#include "base/detection/detection-export.h"
#include "engines/saga2/detection_tables.h"

class Saga2MetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	Saga2MetaEngineDetection() : AdvancedMetaEngineDetection(saga2GameDescriptions, sizeof(Saga2GameRecord), saga2Games) {
		engineFields = saga2EngineFields;
		scanDepth = 2;
		directoryGlobList = saga2DirectoryGlobs;
	}

	const char *getEngineId() const override { return "saga2"; }
	const char *getName() const override { return "SAGA2"; }
	const char *getOriginalCopyright() const override { return "Faery Tale Adventure II: Halls of the Dead and Dinotopia (C) The Dreamers Guild"; }
	const DebugChannelInfo *getDebugChannels() const override { return saga2DebugChannels; }
};

REGISTER_DETECTION_MODULE(SAGA2, Saga2MetaEngineDetection)
