#include "base/detection/detection-export.h"
#include "engines/cge/detection_tables.h"

namespace CGE {

static const DebugChannelInfo cgeDebugChannels[] = {
	{1, "bitmap", "CGE Bitmap debug channel"},
	{2, "file", "CGE IO debug channel"},
	{4, "engine", "CGE Engine debug channel"},
	{0, nullptr, nullptr}
};

// The fallback for unlisted volumes arrives with the volume reader.
class CGEMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	CGEMetaEngineDetection() : AdvancedMetaEngineDetection(cgeGameDescriptions, sizeof(ADGameDescription), cgeGames, cgeOptionsList) {}

	const char *getEngineId() const override { return "cge"; }
	const char *getName() const override { return "CGE"; }
	const char *getOriginalCopyright() const override { return "Soltys (C) L.K. Avalon"; }
	const DebugChannelInfo *getDebugChannels() const override { return cgeDebugChannels; }
};

} // namespace CGE

REGISTER_DETECTION_MODULE(CGE, CGE::CGEMetaEngineDetection)
