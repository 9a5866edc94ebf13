#include "base/detection/detection-export.h"
#include "engines/director/detection_tables.h"

class DirectorMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	DirectorMetaEngineDetection() : AdvancedMetaEngineDetection(directorGameDescriptions, sizeof(DirectorGameRecord), directorGames) {}

	const char *getEngineId() const override { return "director"; }
	const char *getName() const override { return "Macromedia Director"; }
	const char *getOriginalCopyright() const override { return "Director games (C) their respective publishers"; }
};

REGISTER_DETECTION_MODULE(DIRECTOR, DirectorMetaEngineDetection)
