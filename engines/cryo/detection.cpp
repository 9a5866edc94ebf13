/*
 * Registers the detector for Lost Eden; it adds only its tables and names to the base class, with
 * no fallback or subfolder settings.
 */
#include "base/detection/detection-export.h"
#include "engines/cryo/detection_tables.h"

class CryoMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	CryoMetaEngineDetection() : AdvancedMetaEngineDetection(cryoGameDescriptions, sizeof(ADGameDescription), cryoGames) {}

	const char *getEngineId() const override { return "cryo"; }
	const char *getName() const override { return "Cryo"; }
	const char *getOriginalCopyright() const override { return "Lost Eden (C) Cryo Interactive Entertainment"; }
};

REGISTER_DETECTION_MODULE(CRYO, CryoMetaEngineDetection)
