/*
 * Registers the detector for Cruise for a Corpse, with its debug channels and default interface
 * options; matching is left to the base class.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/cruise/detection_tables.h"

static const DebugChannelInfo cruiseDebugChannels[] = {
	{1, "scripts", "Scripts debug level"},
	{2, "sound", "Sound debug level"},
	{0, nullptr, nullptr}
};

class CruiseMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	CruiseMetaEngineDetection() : AdvancedMetaEngineDetection(cruiseGameDescriptions, sizeof(ADGameDescription), cruiseGames) {
		// The two macros are string literals, which the compiler joins, so no operator stands
		// between them. These defaults belong to the engine as a whole, not to one row.
		defaultGuiOptions = GUIO_NOSPEECH GUIO_NOMIDI;
	}

	const char *getEngineId() const override { return "cruise"; }
	const char *getName() const override { return "Cinematique evo 2"; }
	const char *getOriginalCopyright() const override { return "Cruise for a Corpse (C) Delphine Software"; }
	const DebugChannelInfo *getDebugChannels() const override { return cruiseDebugChannels; }
};

REGISTER_DETECTION_MODULE(CRUISE, CruiseMetaEngineDetection)
