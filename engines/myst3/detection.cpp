/*
 * Describes Myst III to the shared detector, which does the matching; the constructor supplies the
 * tables, option list and search settings.
 */
#include "base/detection/detection-export.h"
#include "engines/myst3/detection_tables.h"

namespace Myst3 {

class Myst3MetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	Myst3MetaEngineDetection() : AdvancedMetaEngineDetection(myst3GameDescriptions, sizeof(Myst3GameRecord), myst3Games, myst3OptionsList) {
		engineFields = myst3EngineFields;
		// These defaults are an array of single-character codes closed by a zero character, so a
		// new code must go before that zero.
		defaultGuiOptions = myst3DefaultGuiOptions;
		scanDepth = 3;
		directoryGlobList = myst3DirectoryGlobs;
	}

	const char *getEngineId() const override { return "myst3"; }
	const char *getName() const override { return "Myst III"; }
	const char *getOriginalCopyright() const override { return "Myst III: Exile (C) Presto Studios and Ubi Soft"; }
	const DebugChannelInfo *getDebugChannels() const override { return myst3DebugChannels; }
};

} // namespace Myst3

REGISTER_DETECTION_MODULE(MYST3, Myst3::Myst3MetaEngineDetection)
