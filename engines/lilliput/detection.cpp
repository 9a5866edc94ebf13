/*
 * Registers detection for two games from one table of extended rows.
 */
#include "base/detection/detection-export.h"
#include "engines/lilliput/detection_tables.h"

namespace Lilliput {

class LilliputMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	LilliputMetaEngineDetection() : AdvancedMetaEngineDetection(lilliputGameDescriptions, sizeof(LilliputGameRecord), lilliputGames) {
		// Describes gameType and features to the shared code, which knows only the common record
		// and could not otherwise fill them in a row made at run time.
		engineFields = lilliputEngineFields;
	}

	const char *getEngineId() const override { return "lilliput"; }
	const char *getName() const override { return "Lilliput"; }
	const char *getOriginalCopyright() const override {
		return "Adventures of Robin Hood and Rome: Pathway to Power (C) Millennium Interactive";
	}
	const DebugChannelInfo *getDebugChannels() const override { return lilliputDebugChannels; }
};

} // namespace Lilliput

REGISTER_DETECTION_MODULE(LILLIPUT, Lilliput::LilliputMetaEngineDetection)
