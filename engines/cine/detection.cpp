/*
 * Registers the detector for the Cinematique evo 1 games, passing its tables and settings to the
 * base class, which does the matching.
 */
#include "base/detection/detection-export.h"
#include "engines/cine/detection_tables.h"

// Channel numbers are single bits, so several can be combined in one mask: 1 and 4 give 5 for
// Script and Sound.
static const DebugChannelInfo cineDebugChannels[] = {
	{1, "Script", "Script debug level"},
	{2, "Part", "Part debug level"},
	{4, "Sound", "Sound debug level"},
	{8, "Collision", "Collision debug level"},
	{0, nullptr, nullptr}
};

class CineMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The size passed is that of the whole CineGameRecord, because the base class steps through
	// the table by it; the common record comes first in each row.
	CineMetaEngineDetection() : AdvancedMetaEngineDetection(cineGameDescriptions, sizeof(CineGameRecord), cineGames, cineOptionsList) {
		engineFields = cineEngineFields;
		// No game speaks, and every game offers both options.
		defaultGuiOptions = GUIO_NOSPEECH GUIO_GAMEOPTION1 GUIO_GAMEOPTION2;
	}

	const char *getEngineId() const override { return "cine"; }
	const char *getName() const override { return "Cinematique evo 1"; }
	const char *getOriginalCopyright() const override { return "Future Wars and Operation Stealth (C) Delphine Software"; }
	const DebugChannelInfo *getDebugChannels() const override { return cineDebugChannels; }
};

REGISTER_DETECTION_MODULE(CINE, CineMetaEngineDetection)
