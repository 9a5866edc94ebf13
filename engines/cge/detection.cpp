/*
 * Registers the Soltys detector. Files are first matched against the table's rows; a copy that
 * none of them names goes to fallbackDetect(), which picks a candidate by file name and then has
 * its catalogue checked.
 */
#include "base/detection/detection-export.h"
#include "engines/cge/detection_tables.h"
#include "engines/cge/fileio.h"
#include "engines/cge/volume_fallback.h"

namespace CGE {

// The ids come from the engine's own enumeration of single bits, so debugC() calls and this list
// agree.
static const DebugChannelInfo cgeDebugChannels[] = {
	{kCGEDebugBitmap, "bitmap", "CGE Bitmap debug channel"},
	{kCGEDebugFile, "file", "CGE IO debug channel"},
	{kCGEDebugEngine, "engine", "CGE Engine debug channel"},
	{0, nullptr, nullptr}
};

class CGEMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	CGEMetaEngineDetection() : AdvancedMetaEngineDetection(cgeGameDescriptions, sizeof(ADGameDescription), cgeGames, cgeOptionsList) {}

	const char *getName() const override { return "CGE"; }
	const char *getEngineId() const override { return "cge"; }
	const char *getOriginalCopyright() const override { return "Soltys (C) L.K. Avalon"; }
	const DebugChannelInfo *getDebugChannels() const override { return cgeDebugChannels; }

	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		// The inner call runs first and yields cgeFallbackRow when both volume files are present;
		// confirmBySayFile() is given ResourceManager as the reader for this engine's catalogue
		// format.
		return confirmBySayFile<ResourceManager>(detectGameFilebased(allFiles, cgeFileBasedTable), fslist,
		                                         "CGEMetaEngineDetection::fallbackDetect");
	}
};

} // namespace CGE

REGISTER_DETECTION_MODULE(CGE, CGE::CGEMetaEngineDetection)
