/*
 * Registers detection for one game that uses plain common records and is marked by default as
 * having no MIDI.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/icb/detection_tables.h"

namespace ICB {

class IcbMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	IcbMetaEngineDetection() : AdvancedMetaEngineDetection(icbGameDescriptions, sizeof(ADGameDescription), icbGames) {
		defaultGuiOptions = GUIO_NOMIDI;
		// The folders engine, linc and demo are searched besides the game directory, so a
		// release's row may name files kept there.
		scanDepth = 3;
		directoryGlobList = icbDirectoryGlobs;
	}

	const char *getEngineId() const override { return "icb"; }
	const char *getName() const override { return "In Cold Blood Engine"; }
	const char *getOriginalCopyright() const override { return "In Cold Blood (C) Revolution Software"; }
};

} // namespace ICB

REGISTER_DETECTION_MODULE(ICB, ICB::IcbMetaEngineDetection)
