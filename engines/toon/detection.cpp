/*
 * Describes the Toonstruck engine to the detector. Copies are first sought in the table; when that
 * fails, the fallback recognises one by the names of its files alone.
 */
#include "base/detection/detection-export.h"
#include "engines/toon/detection_tables.h"

namespace {

const DebugChannelInfo toonDebugChannels[] = {
	{1, "Anim", "Animation debug level"},
	{2, "Character", "Character debug level"},
	{4, "Audio", "Audio debug level"},
	{8, "Hotspot", "Hotspot debug level"},
	{16, "Font", "Font debug level"},
	{32, "Path", "Path debug level"},
	{64, "Movie", "Movie debug level"},
	{128, "Picture", "Picture debug level"},
	{256, "Resource", "Resource debug level"},
	{512, "State", "State debug level"},
	{1024, "Tools", "Tools debug level"},
	{2048, "Text", "Text debug level"},
	{0, nullptr, nullptr}
};

// Files inside these directories can be found by the scan; the fallback depends on this for the
// files it expects below the top directory. The null pointer ends the list.
const char *const toonDirectoryGlobs[] = {
	"misc",
	"act1",
	"arcaddbl",
	"act2",
	"study",
	nullptr
};

} // namespace

class ToonMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	ToonMetaEngineDetection() : AdvancedMetaEngineDetection(toonGameDescriptions, sizeof(ADGameDescription), toonGames) {
		scanDepth = 3;
		directoryGlobList = toonDirectoryGlobs;
	}

	const char *getEngineId() const override { return "toon"; }
	const char *getName() const override { return "Toonstruck"; }
	const char *getOriginalCopyright() const override { return "Toonstruck (C) Burst Studios and Virgin Interactive"; }
	const DebugChannelInfo *getDebugChannels() const override { return toonDebugChannels; }

	// Works on the files the scan has already collected, so scan depth and directory list decide
	// what it can see. The listing and the extra information are unused.
	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		return detectGameFilebased(allFiles, toonFileBasedFallback);
	}
};

REGISTER_DETECTION_MODULE(TOON, ToonMetaEngineDetection)
