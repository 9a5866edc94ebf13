#include "base/detection/detection-export.h"
#include "engines/metaengine.h"

class GlkMetaEngineDetection : public MetaEngineDetection {
public:
	const char *getEngineId() const override { return "glk"; }
	const char *getName() const override { return "Glk"; }
	const char *getOriginalCopyright() const override { return "Interactive fiction games (C) Infocom, Level 9, Magnetic Scrolls and their other authors"; }

	// The matcher arrives with this engine's own detection; until then this module detects nothing.
	PlainGameList getSupportedGames() const override { return PlainGameList(); }
	PlainGameDescriptor findGame(const char *gameId) const override { return PlainGameDescriptor::empty(); }
	DetectedGames detectGames(const Common::FSList &fslist) const override { return DetectedGames(); }
};

REGISTER_DETECTION_MODULE(GLK, GlkMetaEngineDetection)
