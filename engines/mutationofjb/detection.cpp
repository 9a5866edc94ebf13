/*
 * Describes one game to the shared detector, which does the matching with the tables and search
 * settings given here.
 */
#include "base/detection/detection-export.h"
#include "engines/mutationofjb/detection_tables.h"

class MutationOfJBMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	MutationOfJBMetaEngineDetection() : AdvancedMetaEngineDetection(mutationofjbGameDescriptions, sizeof(ADGameDescription), mutationofjbGames) {
		scanDepth = 2;
		// The list of directory names carries no count, so its closing null entry must stay last.
		directoryGlobList = mutationofjbDirectoryGlobs;
	}

	const char *getEngineId() const override { return "mutationofjb"; }
	const char *getName() const override { return "Mutation of J.B."; }
	const char *getOriginalCopyright() const override { return "Mutation of J.B. (C) its original authors"; }
};

REGISTER_DETECTION_MODULE(MUTATIONOFJB, MutationOfJBMetaEngineDetection)
