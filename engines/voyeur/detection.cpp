/*
 * Describes the Voyeur engine to the detector, with one listed game id and rows that are the plain
 * common record with no fields added.
 */
#include "base/detection/detection-export.h"
#include "engines/voyeur/detection_tables.h"

namespace {

// The zero entry ends the list, which carries no length, so new channels go before it.
const DebugChannelInfo voyeurDebugChannels[] = {
	{1, "scripts", "Game scripts"},
	{0, nullptr, nullptr}
};

} // namespace

class VoyeurMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	VoyeurMetaEngineDetection() : AdvancedMetaEngineDetection(voyeurGameDescriptions, sizeof(ADGameDescription), voyeurGames) {
		scanDepth = 3;
	}

	const char *getEngineId() const override { return "voyeur"; }
	const char *getName() const override { return "Voyeur"; }
	const char *getOriginalCopyright() const override { return "Voyeur (C) Philips Interactive Media"; }
	const DebugChannelInfo *getDebugChannels() const override { return voyeurDebugChannels; }
};

REGISTER_DETECTION_MODULE(VOYEUR, VoyeurMetaEngineDetection)
