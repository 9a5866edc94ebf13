#include "base/detection/detection-export.h"
#include "engines/teenagent/detection_tables.h"

class TeenAgentMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TeenAgentMetaEngineDetection() : AdvancedMetaEngineDetection(teenagentGameDescriptions, sizeof(ADGameDescription), teenagentGames) {}

	const char *getEngineId() const override { return "teenagent"; }
	const char *getName() const override { return "TeenAgent"; }
	const char *getOriginalCopyright() const override { return "TeenAgent (C) Metropolis Software"; }
};

REGISTER_DETECTION_MODULE(TEENAGENT, TeenAgentMetaEngineDetection)
