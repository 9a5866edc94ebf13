/*
 * Detects Gob games and registers the engine's detector with the host. The fallback matches file
 * names first; a match on the shared Once Upon A Time entry goes on to detectOnceUponATime, which
 * opens the three archives and derives a game and a platform from the files found through them.
 * The two numbers index a table of static records. If either stays undecided, the general match is
 * kept.
 */
#include "base/detection/detection-export.h"
#include "common/archive.h"
#include "common/gui-options.h"
#include "common/stream.h"
#include "common/textconsole.h"
#include "engines/gob/dataio.h"
#include "engines/gob/detection_tables.h"

#include <cstring>
#include <memory>

namespace {

// The Once Upon A Time archives are opened by bare name through this
// search-manager entry, which lives while one directory is looked at.
const char *const kGameDirectoryEntry = "gobOnceUponATimeDir";

// Ties the entry to a scope, so once it is added every way out of detectOnceUponATime removes it
// again. Copying is barred because a second object would remove the same entry twice.
class ScopedGameDirectory {
public:
	explicit ScopedGameDirectory(const Common::FSNode &directory) {
		SearchMan.addDirectory(kGameDirectoryEntry, directory, 0, 1, false);
	}
	~ScopedGameDirectory() { SearchMan.remove(kGameDirectoryEntry); }
	ScopedGameDirectory(const ScopedGameDirectory &) = delete;
	ScopedGameDirectory &operator=(const ScopedGameDirectory &) = delete;
};

// Below zero because 0 is a valid index for both game and platform.
const int kUndecided = -1;

bool hasAllFiles(const Gob::DataIO &dataIO, const char *const *names) {
	for (; *names; ++names)
		if (!dataIO.hasFile(*names))
			return false;
	return true;
}

bool openAllArchives(Gob::DataIO &dataIO) {
	for (const char *const *name = Gob::onceUponATimeArchives; *name; ++name)
		if (!dataIO.openArchive(*name, true))
			return false;
	return true;
}

// Copies holding both animation sets are Baba Yaga.
int onceUponATimeGame(const Gob::DataIO &dataIO) {
	int game = kUndecided;
	if (hasAllFiles(dataIO, Gob::abracadabraAnimations))
		game = Gob::kOnceUponATimeAbracadabra;
	if (hasAllFiles(dataIO, Gob::babaYagaAnimations))
		game = Gob::kOnceUponATimeBabaYaga;
	return game;
}

int onceUponATimePlatform(const Gob::DataIO &dataIO) {
	const std::unique_ptr<Common::SeekableReadStream> town = dataIO.getFile(Gob::onceUponATimeTownFile);
	uint8_t start[sizeof(Gob::onceUponATimeTownBigEndian)];
	// A town file of just the six compared bytes is refused as well; there must be data after
	// them.
	if (!town || town->size() <= static_cast<int64_t>(sizeof(start)) || town->read(start, sizeof(start)) != sizeof(start))
		return kUndecided;
	if (std::memcmp(start, Gob::onceUponATimeTownBigEndian, sizeof(start)) == 0)
		return dataIO.hasFile(Gob::onceUponATimeAmigaMusic) ? Gob::kOnceUponATimeAmiga : Gob::kOnceUponATimeAtariST;
	if (std::memcmp(start, Gob::onceUponATimeTownLittleEndian, sizeof(start)) == 0)
		return Gob::kOnceUponATimeDOS;
	return kUndecided;
}

} // namespace

// Copies the table does not know are recognised by their file names; the
// Once Upon A Time games, which share theirs, by the contents of their archives.
class GobMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	GobMetaEngineDetection() : AdvancedMetaEngineDetection(Gob::gobGameDescriptions, sizeof(Gob::GobGameRecord), Gob::gobGames) {
		engineFields = Gob::gobEngineFields;
		defaultGuiOptions = Common::String(Common::kGuiCode06);
	}

	const char *getEngineId() const override { return "gob"; }
	const char *getName() const override { return "Gob"; }
	const char *getOriginalCopyright() const override { return "Goblins games, Ween, Woodruff, Lost in Time, Urban Runner and others (C) Coktel Vision"; }
	const DebugChannelInfo *getDebugChannels() const override { return Gob::gobDebugChannels; }

	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist, ADDetectedGameExtraInfo **) const override {
		ADDetectedGame match = detectGameFilebased(allFiles, Gob::gobFileBasedTable);
		if (!match.matchedRow)
			return match;
		// Every record of the fallback table is a whole Gob record.
		const auto *record = reinterpret_cast<const Gob::GobGameRecord *>(match.matchedRow);
		if (record->gobGameType == Gob::kGameTypeOnceUponATime)
			if (const Gob::GobGameRecord *game = detectOnceUponATime(fslist))
				match.matchedRow = &game->desc;
		return match;
	}

	static const Gob::GobGameRecord *detectOnceUponATime(const Common::FSList &fslist) {
		if (fslist.empty())
			return nullptr;
		// Must come before the archives are opened, as their bare names resolve through this
		// entry. Being declared ahead of dataIO, it is also destroyed after it.
		const ScopedGameDirectory directory(fslist.front().getParent());
		Gob::DataIO dataIO;
		if (!openAllArchives(dataIO))
			return nullptr;

		// Both are worked out before the test so that the warning shows which of them is -1.
		const int game = onceUponATimeGame(dataIO);
		const int platform = onceUponATimePlatform(dataIO);
		if (game == kUndecided || platform == kUndecided) {
			warning("GobMetaEngineDetection::detectOnceUponATime(): Detection failed (%d, %d)", game, platform);
			return nullptr;
		}
		// Baba Yaga on the Atari ST, for instance, is [1][2]. The record is static, so the pointer
		// stays valid after the archives are closed.
		return &Gob::onceUponATimeRecords[game][platform];
	}
};

REGISTER_DETECTION_MODULE(GOB, GobMetaEngineDetection)
