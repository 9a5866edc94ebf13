#include "base/detection/detection-export.h"
#include "engines/grim/detection_tables.h"

namespace Grim {

class GrimMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	GrimMetaEngineDetection() : AdvancedMetaEngineDetection(grimGameDescriptions, sizeof(GrimGameRecord), grimGames) {}

	const char *getEngineId() const override { return "grim"; }
	const char *getName() const override { return "Grim"; }
	const char *getOriginalCopyright() const override { return "Grim Fandango and Escape from Monkey Island (C) LucasArts"; }
};

} // namespace Grim

REGISTER_DETECTION_MODULE(GRIM, Grim::GrimMetaEngineDetection)
