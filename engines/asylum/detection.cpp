/*
 * Registers the detector for Sanitarium and supplies its names, debug channels and search
 * settings. The row table starts with its end marker, so recognition rests on fallbackDetect(),
 * which goes by file names.
 */
#include "base/detection/detection-export.h"
#include "engines/asylum/detection_tables.h"

// Each channel is a single bit, so channels can be combined in one mask; the row with 0 ends the
// list.
static const DebugChannelInfo asylumDebugChannels[] = {
	{1, "Main", "Generic debug level"},
	{2, "Resources", "Resources debugging"},
	{4, "Sprites", "Sprites debugging"},
	{8, "Input", "Input events debugging"},
	{16, "Menu", "Menu debugging"},
	{32, "Scripts", "Scripts debugging"},
	{64, "Sound", "Sound debugging"},
	{128, "Savegame", "Saving & restoring game debugging"},
	{256, "Scene", "Scene process and draw debugging"},
	{512, "Objects", "Debug Object objects"},
	{1024, "Actor", "Debug Actor"},
	{2048, "Encounter", "Debug Encounter"},
	{4096, "Video", "Debug Video"},
	{8192, "Commands", "Script commands debugging"},
	{0, nullptr, nullptr}
};

class AsylumMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AsylumMetaEngineDetection() : AdvancedMetaEngineDetection(asylumGameDescriptions, sizeof(ADGameDescription), asylumGames) {
		// Rows hash whole files.
		md5ByteLimit = 0;
		// Lets the search go below the game's directory, into the subdirectories the globs name.
		scanDepth = 3;
		directoryGlobList = asylumDirectoryGlobs;
	}

	const char *getEngineId() const override { return "asylum"; }
	const char *getName() const override { return "Sanitarium"; }
	const char *getOriginalCopyright() const override { return "Sanitarium (C) ASC Games"; }
	const DebugChannelInfo *getDebugChannels() const override { return asylumDebugChannels; }

	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		// Finding "SNTRM.DAT" among the files yields the demo row; fslist and extraInfo are not
		// used.
		return detectGameFilebased(allFiles, asylumFileBased);
	}
};

REGISTER_DETECTION_MODULE(ASYLUM, AsylumMetaEngineDetection)
