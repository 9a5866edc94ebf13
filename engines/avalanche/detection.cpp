/*
 * Registers the detector for Lord Avalot d'Argent, passing the title and row tables to the shared
 * base class; with no fallback here, recognition depends on a matching row.
 */
#include "base/detection/detection-export.h"
#include "engines/avalanche/detection_tables.h"

namespace Avalanche {

class AvalancheMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AvalancheMetaEngineDetection() : AdvancedMetaEngineDetection(avalancheGameDescriptions, sizeof(ADGameDescription), avalancheGames) {}

	const char *getEngineId() const override { return "avalanche"; }
	const char *getName() const override { return "Avalanche"; }
	const char *getOriginalCopyright() const override { return "Lord Avalot d'Argent (C) Avalanche Software"; }
};

} // namespace Avalanche

REGISTER_DETECTION_MODULE(AVALANCHE, Avalanche::AvalancheMetaEngineDetection)
