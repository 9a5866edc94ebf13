/*
 * Describes the Touche engine to the detector, with a file-name fallback for copies whose digest
 * is not in the table.
 */
#include "base/detection/detection-export.h"
#include "engines/touche/detection_tables.h"

namespace {

const DebugChannelInfo toucheDebugChannels[] = {
	{1, "Engine", "Engine debug level"},
	{2, "Graphics", "Graphics debug level"},
	{4, "Resource", "Resource debug level"},
	{8, "Opcodes", "Opcodes debug level"},
	{16, "Menu", "Menu debug level"},
	{32, "Charset", "Charset debug level"},
	{0, nullptr, nullptr}
};

// Names the subdirectory to open; the null pointer ends the list.
const char *const toucheDirectoryGlobs[] = {
	"database",
	nullptr
};

} // namespace

class ToucheMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	ToucheMetaEngineDetection() : AdvancedMetaEngineDetection(toucheGameDescriptions, sizeof(ADGameDescription), toucheGames) {
		// Digests in this engine's table must be taken with this same limit, since changing it
		// alone would stop them from matching.
		md5ByteLimit = 4096;
		scanDepth = 2;
		directoryGlobList = toucheDirectoryGlobs;
	}

	const char *getEngineId() const override { return "touche"; }
	const char *getName() const override { return "Touche: The Adventures of the Fifth Musketeer"; }
	const char *getOriginalCopyright() const override { return "Touche: The Adventures of the Fifth Musketeer (C) Clipper Software and U.S. Gold"; }
	const DebugChannelInfo *getDebugChannels() const override { return toucheDebugChannels; }

	// Looks up names in the files already scanned and compares no digest, so a data file with
	// unfamiliar content is still reported.
	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		return detectGameFilebased(allFiles, toucheFileBasedFallback);
	}
};

REGISTER_DETECTION_MODULE(TOUCHE, ToucheMetaEngineDetection)
