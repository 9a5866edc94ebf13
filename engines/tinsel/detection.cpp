#include "base/detection/detection-export.h"
#include "engines/tinsel/detection_tables.h"

namespace {

const DebugChannelInfo tinselDebugChannels[] = {
	{1, "animations", "Animations debugging"},
	{2, "actions", "Actions debugging"},
	{4, "sound", "Sound debugging"},
	{16, "music", "Music debugging"},
	{0, nullptr, nullptr}
};

} // namespace

// The fallback for installed copies of the second game comes with the engine's own detection code.
class TinselMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TinselMetaEngineDetection() : AdvancedMetaEngineDetection(tinselGameDescriptions, sizeof(TinselGameRecord), tinselGames) {}

	const char *getEngineId() const override { return "tinsel"; }
	const char *getName() const override { return "Tinsel"; }
	const char *getOriginalCopyright() const override {
		return "Discworld, Discworld 2: Missing Presumed ...!? and Discworld Noir (C) Perfect Entertainment and Psygnosis";
	}
	const DebugChannelInfo *getDebugChannels() const override { return tinselDebugChannels; }
};

REGISTER_DETECTION_MODULE(TINSEL, TinselMetaEngineDetection)
