/*
 * Describes one engine to the detection framework and recognises copies that its table does not
 * list. For those, fallbackDetect picks data files by name, has Queen::Resource identify the
 * release, and turns the resulting features into a record that the returned match refers to. The
 * first file identified ends the search.
 */
#include "base/detection/detection-export.h"
#include "common/file.h"
#include "common/gui-options.h"
#include "engines/fallback-record.h"
#include "engines/queen/detection_tables.h"
#include "engines/queen/resource.h"

namespace {

bool isDataFileName(const Common::String &name) {
	return name.equalsIgnoreCase("queen.1") || name.equalsIgnoreCase("queen.1c");
}

// The version is meaningful only when this returns true: a file that cannot be opened leaves it
// unset, and one of unknown size leaves it zeroed.
bool detectDataFile(const Common::FSNode &node, Queen::DetectedGameVersion &version) {
	Common::File dataFile;
	return dataFile.open(node) && Queen::Resource::detectVersion(&version, &dataFile);
}

ADGameDescription initialFallbackRecord() {
	ADGameDescription desc = {};
	desc.gameId = "queen";
	desc.extra = "";
	// describeRelease sets flags only for demos and interviews, so floppy and talkie releases rely
	// on this starting value.
	desc.flags = kGameFlagNone;
	desc.guiOptions = "";
	return desc;
}

// The variant the release's features name, the first that applies.
void describeRelease(const Queen::DetectedGameVersion &version, ADGameDescription &desc) {
	desc.language = version.language;
	desc.platform = version.platform;
	// Demo and interview are tested first because such releases also carry a medium bit: code
	// "PE100" yields VersionFloppy and VersionDemo, and must be reported as a demo.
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
	QueenMetaEngineDetection()
		: AdvancedMetaEngineDetection(Queen::queenGameDescriptions, sizeof(ADGameDescription), Queen::queenGames, Queen::queenOptionsList),
		  fallbackRecord(initialFallbackRecord()) {}

	const char *getEngineId() const override { return "queen"; }
	const char *getName() const override { return "Flight of the Amazon Queen"; }
	const char *getOriginalCopyright() const override { return "Flight of the Amazon Queen (C) Interactive Binary Illusions and Warner Interactive"; }

	// Copies the table does not list are recognised by their data file's
	// header or size. The answer points at this module's fallback record,
	// which stays valid until the module's next fallback call.
	ADDetectedGame fallbackDetect(const FileNodeMap &, const Common::FSList &fslist, ADDetectedGameExtraInfo **) const override {
		fallbackRecord.reset();
		for (const Common::FSNode &node : fslist) {
			if (node.isDirectory() || !isDataFileName(node.getName()))
				continue;
			Queen::DetectedGameVersion version;
			// An unidentified file does not end the search, so another data file later in the list
			// can still match.
			if (!detectDataFile(node, version))
				continue;
			describeRelease(version, fallbackRecord.row());
			return fallbackRecord.match();
		}
		return ADDetectedGame();
	}

private:
	// Mutable because fallbackDetect is const yet fills this in for its answer.
	mutable FallbackRecord<> fallbackRecord;
};

REGISTER_DETECTION_MODULE(QUEEN, QueenMetaEngineDetection)
