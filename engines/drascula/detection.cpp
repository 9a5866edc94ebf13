#include "base/detection/detection-export.h"
#include "engines/drascula/detection_tables.h"

namespace Drascula {

class DrasculaMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	DrasculaMetaEngineDetection() : AdvancedMetaEngineDetection(drasculaGameDescriptions, sizeof(ADGameDescription), drasculaGames) {}

	const char *getEngineId() const override { return "drascula"; }
	const char *getName() const override { return "Drascula: The Vampire Strikes Back"; }
	const char *getOriginalCopyright() const override { return "Drascula: The Vampire Strikes Back (C) Alcachofa Soft"; }
};

} // namespace Drascula

REGISTER_DETECTION_MODULE(DRASCULA, Drascula::DrasculaMetaEngineDetection)
