/*
 * Supplies one engine's tables and names to AdvancedMetaEngineDetection, together with a scan
 * depth and directory names for its search.
 */
#include "base/detection/detection-export.h"
#include "engines/private/detection_tables.h"

class PrivateMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	PrivateMetaEngineDetection() : AdvancedMetaEngineDetection(privateGameDescriptions, sizeof(ADGameDescription), privateGames) {
		scanDepth = 2;
		// The list ends at its null entry, so a new directory name has to go before that.
		directoryGlobList = privateDirectoryGlobs;
	}

	const char *getEngineId() const override { return "private"; }
	const char *getName() const override { return "Private Eye"; }
	const char *getOriginalCopyright() const override { return "Private Eye (C) Brooklyn Multimedia and Byron Preiss Multimedia"; }
	const DebugChannelInfo *getDebugChannels() const override { return privateDebugChannels; }
};

REGISTER_DETECTION_MODULE(PRIVATE, PrivateMetaEngineDetection)
