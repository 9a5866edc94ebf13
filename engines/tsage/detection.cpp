/*
 * Describes the TsAGE engine, which runs several games, to the detector. Its table rows are longer
 * than the common record, so the constructor also passes on their size and extra fields.
 */
#include "base/detection/detection-export.h"
#include "engines/tsage/detection_tables.h"

namespace {

const DebugChannelInfo tsageDebugChannels[] = {
	{1, "scripts", "Scripts debugging"},
	{0, nullptr, nullptr}
};

} // namespace

class TSageMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The row size must be that of TSageGameRecord: stepping by the common record's size would
	// land inside a row.
	TSageMetaEngineDetection() : AdvancedMetaEngineDetection(tsageGameDescriptions, sizeof(TSageGameRecord), tsageGames) {
		engineFields = tsageEngineFields;
	}

	const char *getEngineId() const override { return "tsage"; }
	const char *getName() const override { return "TsAGE"; }
	const char *getOriginalCopyright() const override {
		return "Ringworld: Revenge of the Patriarch, Blue Force and Return to Ringworld (C) Tsunami Media\n"
		       "The Lost Files of Sherlock Holmes (C) Mythos Software and Electronic Arts";
	}
	const DebugChannelInfo *getDebugChannels() const override { return tsageDebugChannels; }
};

REGISTER_DETECTION_MODULE(TSAGE, TSageMetaEngineDetection)
