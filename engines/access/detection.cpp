/*
 * Describes the engine to the detector and registers it, handing the table of known files to the
 * base class, which does the matching.
 */
#include "base/detection/detection-export.h"
#include "engines/access/detection_tables.h"

// Each channel has a bit of its own, so several can be combined in one mask; the null row ends the
// list.
static const DebugChannelInfo accessDebugChannels[] = {
	{1, "path", "Pathfinding debug level"},
	{2, "scripts", "Game scripts"},
	{4, "graphics", "Graphics handling"},
	{8, "sound", "Sound and Music handling"},
	{0, nullptr, nullptr}
};

class AccessMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The record size is passed because rows are longer than ADGameDescription, and stepping
	// through the table needs the full stride.
	AccessMetaEngineDetection() : AdvancedMetaEngineDetection(accessGameDescriptions, sizeof(AccessGameRecord), accessGames) {
		engineFields = accessEngineFields;
		scanDepth = 3;
	}

	const char *getEngineId() const override { return "access"; }
	const char *getName() const override { return "Access"; }
	const char *getOriginalCopyright() const override { return "Amazon: Guardians of Eden and Martian Memorandum (C) Access Software"; }
	const DebugChannelInfo *getDebugChannels() const override { return accessDebugChannels; }
};

REGISTER_DETECTION_MODULE(ACCESS, AccessMetaEngineDetection)
