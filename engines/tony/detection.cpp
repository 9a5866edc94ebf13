/*
 * Describes the Tony Tough engine to the detector: table of copies, debug channels, and a scan
 * that reaches into two named subdirectories.
 */
#include "base/detection/detection-export.h"
#include "engines/tony/detection_tables.h"

namespace {

// One bit per channel, closed by the zero row.
const DebugChannelInfo tonyDebugChannels[] = {
	{1, "animations", "Animations debugging"},
	{2, "actions", "Actions debugging"},
	{4, "sound", "Sound debugging"},
	{8, "music", "Music debugging"},
	{0, nullptr, nullptr}
};

// The null pointer ends the list, so new directory names go before it.
const char *const tonyDirectoryGlobs[] = {
	"roasted",
	"voices",
	nullptr
};

} // namespace

class TonyMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TonyMetaEngineDetection() : AdvancedMetaEngineDetection(tonyGameDescriptions, sizeof(ADGameDescription), tonyGames) {
		// Without the second level, the directories named in the list would not be searched.
		scanDepth = 2;
		directoryGlobList = tonyDirectoryGlobs;
	}

	const char *getEngineId() const override { return "tony"; }
	const char *getName() const override { return "Tony Tough and the Night of Roasted Moths"; }
	const char *getOriginalCopyright() const override { return "Tony Tough and the Night of Roasted Moths (C) Prograph Research"; }
	const DebugChannelInfo *getDebugChannels() const override { return tonyDebugChannels; }
};

REGISTER_DETECTION_MODULE(TONY, TonyMetaEngineDetection)
