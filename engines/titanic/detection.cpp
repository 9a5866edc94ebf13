/*
 * Describes the Starship Titanic engine to the detector, giving the base class its copies and
 * games and supplying the names and debug channels.
 */
#include "base/detection/detection-export.h"
#include "engines/titanic/detection_tables.h"

namespace {

// Each id is a single bit, so channels can be combined; the zero row marks the end.
const DebugChannelInfo titanicDebugChannels[] = {
	{1, "core", "Core engine debug level"},
	{2, "scripts", "Game scripts"},
	{4, "graphics", "Graphics handling"},
	{8, "starfield", "Starfield logic"},
	{0, nullptr, nullptr}
};

} // namespace

class TitanicMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TitanicMetaEngineDetection() : AdvancedMetaEngineDetection(titanicGameDescriptions, sizeof(ADGameDescription), titanicGames) {
		// Set after the base constructor has run, so it replaces the base class's own depth.
		scanDepth = 3;
	}

	const char *getEngineId() const override { return "titanic"; }
	const char *getName() const override { return "Starship Titanic"; }
	const char *getOriginalCopyright() const override { return "Starship Titanic (C) The Digital Village"; }
	const DebugChannelInfo *getDebugChannels() const override { return titanicDebugChannels; }
};

REGISTER_DETECTION_MODULE(TITANIC, TitanicMetaEngineDetection)
