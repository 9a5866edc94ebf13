#include "base/detection/detection-export.h"
#include "engines/tucker/detection_tables.h"

namespace {

// The non-interactive demo ships this sound file in its "audio" directory.
const char kDemoSoundFile[] = "demorolc.raw";
const char kAudioDirectory[] = "audio";

bool holdsDemoSound(const Common::FSNode &audioDirectory) {
	Common::FSList files;
	if (!audioDirectory.getChildren(files, Common::FSNode::kListFilesOnly, true))
		return false;
	for (const Common::FSNode &file : files) {
		if (!file.isDirectory() && file.getName().equalsIgnoreCase(kDemoSoundFile))
			return true;
	}
	return false;
}

} // namespace

class TuckerMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TuckerMetaEngineDetection() : AdvancedMetaEngineDetection(tuckerGameDescriptions, sizeof(ADGameDescription), tuckerGames) {
		md5ByteLimit = 512;
	}

	const char *getEngineId() const override { return "tucker"; }
	const char *getName() const override { return "Bud Tucker in Double Trouble"; }
	const char *getOriginalCopyright() const override { return "Bud Tucker in Double Trouble (C) Merit Studios"; }

	// The demo has none of the files the game rows name; it is told by its
	// sound file, which must sit in an "audio" directory of the listing.
	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		for (const Common::FSNode &node : fslist) {
			if (node.isDirectory() && node.getName().equalsIgnoreCase(kAudioDirectory) && holdsDemoSound(node)) {
				ADDetectedGame match(&tuckerDemoRecord);
				match.kind = MatchKind::kFileNames;
				return match;
			}
		}
		return ADDetectedGame();
	}
};

REGISTER_DETECTION_MODULE(TUCKER, TuckerMetaEngineDetection)
