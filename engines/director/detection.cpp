#include "base/detection/detection-export.h"
#include "engines/director/detection_tables.h"

// Titles made with Director are many and their releases vary, so copies the
// table does not know are still offered for play. Recognising stand-alone
// movies and projectors by their contents is added with the fallback.
class DirectorMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	DirectorMetaEngineDetection() : AdvancedMetaEngineDetection(directorGameDescriptions, sizeof(DirectorGameRecord), directorGames) {
		scanDepth = 5;
		directoryGlobList = directoryGlobs;
	}

	const char *getEngineId() const override { return "director"; }
	const char *getName() const override { return "Macromedia Director"; }
	const char *getOriginalCopyright() const override {
		return "Macromedia Director (C) Macromedia, Inc.\nTitles made with it (C) their respective publishers";
	}
	const DebugChannelInfo *getDebugChannels() const override { return directorDebugChannels; }

	bool canPlayUnknownVariants() const override { return true; }
};

REGISTER_DETECTION_MODULE(DIRECTOR, DirectorMetaEngineDetection)
