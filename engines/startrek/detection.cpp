/*
 * Describes the two Star Trek adventures to the advanced detector, which matches copies against
 * the tables given to the constructor.
 */
#include "base/detection/detection-export.h"
#include "engines/startrek/detection_tables.h"

namespace {

// The channel numbers are separate bits, so 3 means sound and graphics together.
const DebugChannelInfo startrekDebugChannels[] = {
	{1, "sound", "Sound"},
	{2, "graphics", "Graphics"},
	{4, "savegame", "Savegames"},
	{8, "space", "Space and Pseudo-3D"},
	{16, "general", "General"},
	{0, nullptr, nullptr}
};

} // namespace

class StarTrekMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	StarTrekMetaEngineDetection() : AdvancedMetaEngineDetection(startrekGameDescriptions, sizeof(StarTrekGameRecord), startrekGames) {
		// Tells the base which numbers follow the common record in a row; the list must keep step
		// with StarTrekGameRecord.
		engineFields = startrekEngineFields;
	}

	const char *getEngineId() const override { return "startrek"; }
	const char *getName() const override { return "Star Trek"; }
	const char *getOriginalCopyright() const override { return "Star Trek: 25th Anniversary and Star Trek: Judgment Rites (C) Interplay Productions"; }
	const DebugChannelInfo *getDebugChannels() const override { return startrekDebugChannels; }
};

REGISTER_DETECTION_MODULE(STARTREK, StarTrekMetaEngineDetection)
