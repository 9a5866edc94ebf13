/*
 * Describes the 3 Skulls of the Toltecs engine to the detector and offers one option, for the
 * original save and load screens. Scan settings stay at the base class defaults.
 */
#include "base/detection/detection-export.h"
#include "engines/toltecs/detection_tables.h"

namespace {

// Every copy offers the same option, whatever its codes.
const ExtraOptionInfo toltecsOptions[] = {
	{"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false},
	{nullptr, nullptr, nullptr, false}
};

} // namespace

class ToltecsMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	ToltecsMetaEngineDetection() : AdvancedMetaEngineDetection(toltecsGameDescriptions, sizeof(ADGameDescription), toltecsGames) {}

	const char *getEngineId() const override { return "toltecs"; }
	const char *getName() const override { return "3 Skulls of the Toltecs"; }
	const char *getOriginalCopyright() const override { return "3 Skulls of the Toltecs (C) Revistronic"; }

	// The target is not consulted. The option is off by default, and the null row after it tells
	// makeExtraOptionList() where to stop.
	const ExtraOptionList getExtraGuiOptions(const Common::String &target) const override {
		return makeExtraOptionList(toltecsOptions);
	}
};

REGISTER_DETECTION_MODULE(TOLTECS, ToltecsMetaEngineDetection)
