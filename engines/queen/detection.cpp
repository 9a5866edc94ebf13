#include "base/detection/detection-export.h"
#include "common/file.h"
#include "common/gui-options.h"
#include "engines/queen/detection_tables.h"
#include "engines/queen/resource.h"

namespace {

bool isDataFileName(const Common::String &name) {
	return name.equalsIgnoreCase("queen.1") || name.equalsIgnoreCase("queen.1c");
}

bool detectDataFile(const Common::FSNode &node, Queen::DetectedGameVersion &version) {
	Common::File dataFile;
	return dataFile.open(node) && Queen::Resource::detectVersion(&version, &dataFile);
}

// The variant the release's features name, the first that applies.
void describeRelease(const Queen::DetectedGameVersion &version, ADGameDescription &desc) {
	desc = ADGameDescription();
	desc.gameId = "queen";
	desc.extra = "";
	desc.language = version.language;
	desc.platform = version.platform;
	desc.flags = kGameFlagNone;
	desc.guiOptions = "";
	if (version.features & Queen::VersionDemo) {
		desc.extra = "Demo";
		desc.flags = kGameFlagDemo;
		desc.guiOptions = GUIO_NOSPEECH;
	} else if (version.features & Queen::VersionInterview) {
		desc.extra = "Interview";
		desc.flags = kGameFlagDemo;
		desc.guiOptions = GUIO_NOSPEECH;
	} else if (version.features & Queen::VersionFloppy) {
		desc.extra = "Floppy";
		desc.guiOptions = GUIO_NOSPEECH;
	} else if (version.features & Queen::VersionTalkie) {
		desc.extra = "Talkie";
		desc.guiOptions = GUIO_GAMEOPTION1;
	}
}

} // namespace

class QueenMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	QueenMetaEngineDetection() : AdvancedMetaEngineDetection(Queen::queenGameDescriptions, sizeof(ADGameDescription), Queen::queenGames, Queen::queenOptionsList) {}

	const char *getEngineId() const override { return "queen"; }
	const char *getName() const override { return "Flight of the Amazon Queen"; }
	const char *getOriginalCopyright() const override { return "Flight of the Amazon Queen (C) Interactive Binary Illusions and Warner Interactive"; }

	// Copies the table does not list are recognised by their data file's
	// header or size. The answer points at one record shared by all calls,
	// valid until the next one.
	ADDetectedGame fallbackDetect(const FileNodeMap &, const Common::FSList &fslist, ADDetectedGameExtraInfo **) const override {
		static ADGameDescription fallbackDesc;
		for (const Common::FSNode &node : fslist) {
			if (node.isDirectory() || !isDataFileName(node.getName()))
				continue;
			Queen::DetectedGameVersion version;
			if (!detectDataFile(node, version))
				continue;
			describeRelease(version, fallbackDesc);
			return ADDetectedGame(&fallbackDesc);
		}
		return ADDetectedGame();
	}
};

REGISTER_DETECTION_MODULE(QUEEN, QueenMetaEngineDetection)
