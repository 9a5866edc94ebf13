#include "base/detection/detection-export.h"
#include "engines/metaengine.h"

class Sword2MetaEngineDetection : public MetaEngineDetection {
public:
	const char *getEngineId() const override { return "sword2"; }
	const char *getName() const override { return "Broken Sword II: The Smoking Mirror"; }
	const char *getOriginalCopyright() const override { return "Broken Sword II: The Smoking Mirror (C) Revolution Software"; }

	// The matcher arrives with this engine's own detection; until then this module detects nothing.
	PlainGameList getSupportedGames() const override { return PlainGameList(); }
	PlainGameDescriptor findGame(const char *gameId) const override { return PlainGameDescriptor::empty(); }
	DetectedGames detectGames(const Common::FSList &fslist) const override { return DetectedGames(); }
};

REGISTER_DETECTION_MODULE(SWORD2, Sword2MetaEngineDetection)
