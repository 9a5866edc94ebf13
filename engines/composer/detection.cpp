/*
 * Registers the detector for the Magic Composer games, whose files may lie in subfolders of the
 * chosen directory.
 */
#include "base/detection/detection-export.h"
#include "engines/composer/detection_tables.h"

class ComposerMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	ComposerMetaEngineDetection() : AdvancedMetaEngineDetection(composerGameDescriptions, sizeof(ComposerGameRecord), composerGames) {
		// The field list must agree with ComposerGameRecord, whose size is passed above, because
		// its rows extend the common record by two numbers.
		engineFields = composerEngineFields;
		scanDepth = 2;
		directoryGlobList = composerDirectoryGlobs;
	}

	const char *getEngineId() const override { return "composer"; }
	const char *getName() const override { return "Magic Composer"; }
	const char *getOriginalCopyright() const override { return "Magic Composer games (C) Animation Magic"; }
};

REGISTER_DETECTION_MODULE(COMPOSER, ComposerMetaEngineDetection)
