/*
 * Registers the SAGA detection module, whose constructor hands the base class this engine's
 * tables. Its rows are longer than the common record, so their size and the list of added fields
 * go along with them.
 */
#include "base/detection/detection-export.h"
#include "engines/saga/detection_tables.h"

class SagaMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	SagaMetaEngineDetection() : AdvancedMetaEngineDetection(sagaGameDescriptions, sizeof(SagaGameRecord), sagaGames) {
		engineFields = sagaEngineFields;
		scanDepth = 2;
		directoryGlobList = sagaDirectoryGlobs;
	}

	const char *getEngineId() const override { return "saga"; }
	const char *getName() const override { return "SAGA [all games]"; }
	const char *getOriginalCopyright() const override { return "Inherit the Earth (C) The Dreamers Guild\nI Have No Mouth, and I Must Scream (C) Cyberdreams"; }
};

REGISTER_DETECTION_MODULE(SAGA, SagaMetaEngineDetection)
