#include "base/detection/detection-export.h"
#include "engines/groovie/detection_tables.h"

namespace Groovie {

class GroovieMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	GroovieMetaEngineDetection() : AdvancedMetaEngineDetection(groovieGameDescriptions, sizeof(GroovieGameRecord), groovieGames) {}

	const char *getEngineId() const override { return "groovie"; }
	const char *getName() const override { return "Groovie"; }
	const char *getOriginalCopyright() const override { return "The 7th Guest and The 11th Hour (C) Trilobyte"; }
};

} // namespace Groovie

REGISTER_DETECTION_MODULE(GROOVIE, Groovie::GroovieMetaEngineDetection)
