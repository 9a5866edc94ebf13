#include "base/detection/detection-export.h"
#include "engines/metaengine.h"

class SkyMetaEngineDetection : public MetaEngineDetection {
public:
	const char *getEngineId() const override { return "sky"; }
	const char *getName() const override { return "Beneath a Steel Sky"; }
	const char *getOriginalCopyright() const override { return "Beneath a Steel Sky (C) Revolution Software"; }

	// The matcher arrives with this engine's own detection; until then this module detects nothing.
	PlainGameList getSupportedGames() const override { return PlainGameList(); }
	PlainGameDescriptor findGame(const char *gameId) const override { return PlainGameDescriptor::empty(); }
	DetectedGames detectGames(const Common::FSList &fslist) const override { return DetectedGames(); }
};

REGISTER_DETECTION_MODULE(SKY, SkyMetaEngineDetection)
