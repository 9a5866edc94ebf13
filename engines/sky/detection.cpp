/*
 * Recognises Beneath a Steel Sky from two files in a directory listing and names the release where
 * it can. A scan of the listing gathers the size of "sky.dsk" and the entry count at the start of
 * "sky.dnr"; the release table is then searched with both values. The row found supplies the
 * edition text and the GUI options of the reported game, and a stored no-speech option later
 * decides whether the floppy intro is offered.
 */
#include "base/detection/detection-export.h"
#include "common/byte-reader.h"
#include "common/config-manager.h"
#include "common/file.h"
#include "common/gui-options.h"
#include "engines/metaengine.h"
#include "engines/sky/detection_tables.h"

namespace {

// What a directory tells about the game's two data files.
struct SkyDataFiles {
	// Both found flags are set only after a successful open, so a file that is listed but cannot
	// be opened counts as missing.
	bool diskFound = false;
	bool directoryFound = false;
	// Here -1 means that no disk file was opened; the -1 that accepts any size belongs to the
	// table rows.
	int64_t diskSize = -1;
	// False when "sky.dnr" is too short to declare its entry count.
	bool countRead = false;
	uint32_t dnrEntryCount = 0;
};

void readDisk(const Common::FSNode &node, SkyDataFiles &files) {
	Common::File disk;
	if (!disk.open(node))
		return;
	files.diskFound = true;
	files.diskSize = disk.size();
}

void readDirectory(const Common::FSNode &node, SkyDataFiles &files) {
	Common::File directory;
	if (!directory.open(node))
		return;
	files.directoryFound = true;
	uint8_t count[4];
	const uint32_t got = directory.read(count, sizeof(count));
	// The count is the first four bytes, low byte first: 85 05 00 00 in hexadecimal gives 0x585,
	// or 1413, a floppy release.
	files.countRead = Common::ByteSpanReader(count, got).le32At(0, files.dnrEntryCount);
}

SkyDataFiles findDataFiles(const Common::FSList &fslist) {
	SkyDataFiles files;
	for (const Common::FSNode &node : fslist) {
		if (node.isDirectory())
			continue;
		const Common::String name = node.getName();
		// Names match in any letter case. Should a listing hold two spellings of one name, the
		// values of the later readable file replace the earlier ones.
		if (name.equalsIgnoreCase("sky.dsk"))
			readDisk(node, files);
		else if (name.equalsIgnoreCase("sky.dnr"))
			readDirectory(node, files);
	}
	return files;
}

const Sky::SkyVersion *findRelease(const SkyDataFiles &files) {
	if (!files.countRead)
		return nullptr;
	for (const Sky::SkyVersion *row = Sky::skyVersionTable; row->dnrEntryCount; ++row) {
		// Table order matters here: count 1445 with size 8830435 stops at build 348, while any
		// other size falls through to the next row, build 331. With those rows swapped, build 348
		// would never be returned.
		if (row->dnrEntryCount == files.dnrEntryCount && (row->diskSize == -1 || row->diskSize == files.diskSize))
			return row;
	}
	return nullptr;
}

} // namespace

class SkyMetaEngineDetection : public MetaEngineDetection {
public:
	const char *getEngineId() const override { return "sky"; }
	const char *getName() const override { return "Beneath a Steel Sky"; }
	const char *getOriginalCopyright() const override { return "Beneath a Steel Sky (C) Revolution Software"; }

	PlainGameList getSupportedGames() const override {
		PlainGameList games;
		games.push_back(Sky::skySetting);
		return games;
	}

	PlainGameDescriptor findGame(const char *gameId) const override {
		if (gameId && Common::String(gameId).equalsIgnoreCase(Sky::skySetting.gameId))
			return Sky::skySetting;
		return PlainGameDescriptor::empty();
	}

	// Both data files present make a record, a release the table does not
	// know included; the table only names the release.
	DetectedGames detectGames(const Common::FSList &fslist) const override {
		DetectedGames games;
		const SkyDataFiles files = findDataFiles(fslist);
		if (!files.diskFound || !files.directoryFound)
			return games;

		const Sky::SkyVersion *release = findRelease(files);
		// The build number follows "v0.0" directly, so build 348 gives "v0.0348 floppy".
		const Common::String extra = release ? Common::String::format("v0.0%d %s", release->buildNumber, release->editionText) : Common::String();
		DetectedGame game(getEngineId(), Sky::skySetting.gameId, Sky::skySetting.description,
		                  Common::UNK_LANG, Common::kPlatformUnknown, extra, false);
		if (release)
			game.setGUIOptions(release->guiOptions);
		games.push_back(game);
		return games;
	}

	// The floppy intro is a choice only for releases with speech.
	const ExtraOptionList getExtraGuiOptions(const Common::String &target) const override {
		ExtraOptionList options;
		const Common::String stored = !target.empty() && ConfMan.hasKey("guioptions", target) ? ConfMan.get("guioptions", target) : Common::String();
		// An empty target names no particular game, so the option is offered without consulting
		// the configuration.
		if (target.empty() || !Common::parseGameGUIOptions(stored).contains(Common::kGuiCodeNoSpeech))
			options.push_back(Sky::skyAltIntroOption);
		return options;
	}
};

REGISTER_DETECTION_MODULE(SKY, SkyMetaEngineDetection)
