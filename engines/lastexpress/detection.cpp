/*
 * Registers detection for one game, giving the shared detector its default interface codes, a
 * folder to search and its debug channels.
 */
#include "base/detection/detection-export.h"
#include "engines/lastexpress/detection_tables.h"

namespace LastExpress {

class LastExpressMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	LastExpressMetaEngineDetection() : AdvancedMetaEngineDetection(lastexpressGameDescriptions, sizeof(ADGameDescription), lastexpressGames) {
		// The codes are handed over as a character string, so the zero that closes the array is
		// what ends the list.
		defaultGuiOptions = lastexpressDefaultGuiOptions;
		scanDepth = 2;
		directoryGlobList = lastexpressDirectoryGlobs;
	}

	const char *getEngineId() const override { return "lastexpress"; }
	const char *getName() const override { return "The Last Express"; }
	const char *getOriginalCopyright() const override { return "The Last Express (C) Smoking Car Productions, published by Broderbund"; }
	const DebugChannelInfo *getDebugChannels() const override { return lastexpressDebugChannels; }
};

} // namespace LastExpress

REGISTER_DETECTION_MODULE(LASTEXPRESS, LastExpress::LastExpressMetaEngineDetection)
