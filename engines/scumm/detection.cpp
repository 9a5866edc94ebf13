#include "base/detection/detection-export.h"
#include "engines/metaengine.h"

class ScummMetaEngineDetection : public MetaEngineDetection {
public:
	const char *getEngineId() const override { return "scumm"; }
	const char *getName() const override { return "SCUMM [all games]"; }
	const char *getOriginalCopyright() const override { return "LucasArts SCUMM games (C) LucasArts\nHumongous SCUMM games (C) Humongous Entertainment"; }

	// The matcher arrives with this engine's own detection; until then this module detects nothing.
	PlainGameList getSupportedGames() const override { return PlainGameList(); }
	PlainGameDescriptor findGame(const char *gameId) const override { return PlainGameDescriptor::empty(); }
	DetectedGames detectGames(const Common::FSList &fslist) const override { return DetectedGames(); }
};

REGISTER_DETECTION_MODULE(SCUMM, ScummMetaEngineDetection)
