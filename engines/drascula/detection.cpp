#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/drascula/detection_tables.h"

namespace Drascula {

class DrasculaMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	DrasculaMetaEngineDetection() : AdvancedMetaEngineDetection(drasculaGameDescriptions, sizeof(ADGameDescription), drasculaGames) {
		defaultGuiOptions = GUIO_NOMIDI;
	}

	const char *getEngineId() const override { return "drascula"; }
	const char *getName() const override { return "Drascula: The Vampire Strikes Back"; }
	const char *getOriginalCopyright() const override { return "Drascula: The Vampire Strikes Back (C) Alcachofa Soft"; }

	// The rows carry no option codes, so the one option does not depend on the target.
	const ExtraOptionList getExtraGuiOptions(const Common::String &) const override {
		return makeExtraOptionList(drasculaExtraOptions);
	}
};

} // namespace Drascula

REGISTER_DETECTION_MODULE(DRASCULA, Drascula::DrasculaMetaEngineDetection)
