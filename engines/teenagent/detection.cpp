#include "base/detection/detection-export.h"
#include "engines/teenagent/detection_tables.h"

namespace {

// Ids double from 1 to 1024, so each channel owns one bit and a mask of 5 means Actor plus
// Callbacks. A new channel needs an unused bit and must stand before the zero row, which ends the
// list.
const DebugChannelInfo teenagentDebugChannels[] = {
	{1, "Actor", "Enable Actor Debug"},
	{2, "Animation", "Enable Animation Debug"},
	{4, "Callbacks", "Enable Callbacks Debug"},
	{8, "Dialog", "Enable Dialog Debug"},
	{16, "Font", "Enable Font Debug"},
	{32, "Inventory", "Enable Inventory Debug"},
	{64, "Music", "Enable Music Debug"},
	{128, "Object", "Enable Object Debug"},
	{256, "Pack", "Enable Pack Debug"},
	{512, "Scene", "Enable Scene Debug"},
	{1024, "Surface", "Enable Surface Debug"},
	{0, nullptr, nullptr}
};

} // namespace

class TeenAgentMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TeenAgentMetaEngineDetection() : AdvancedMetaEngineDetection(teenagentGameDescriptions, sizeof(ADGameDescription), teenagentGames) {}

	const char *getEngineId() const override { return "teenagent"; }
	const char *getName() const override { return "TeenAgent"; }
	const char *getOriginalCopyright() const override { return "Teen Agent (C) Metropolis Software"; }
	const DebugChannelInfo *getDebugChannels() const override { return teenagentDebugChannels; }
};

REGISTER_DETECTION_MODULE(TEENAGENT, TeenAgentMetaEngineDetection)
