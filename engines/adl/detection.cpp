#include "base/detection/detection-export.h"
#include "engines/adl/detection_tables.h"

namespace Adl {

static const DebugChannelInfo adlDebugChannels[] = {
	{1, "Script", "Trace script execution"},
	{0, nullptr, nullptr}
};

// Disk-image detection (the detectGame override) arrives with the disk-image readers.
class AdlMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AdlMetaEngineDetection() : AdvancedMetaEngineDetection(adlGameDescriptions, sizeof(AdlGameRecord), adlGames, adlOptionsList) {}

	const char *getEngineId() const override { return "adl"; }
	const char *getName() const override { return "ADL"; }
	const char *getOriginalCopyright() const override { return "Hi-Res Adventure games (C) Sierra On-Line"; }
	const DebugChannelInfo *getDebugChannels() const override { return adlDebugChannels; }
};

} // namespace Adl

REGISTER_DETECTION_MODULE(ADL, Adl::AdlMetaEngineDetection)
