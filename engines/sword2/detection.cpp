#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/metaengine.h"
#include "engines/sword2/detection_tables.h"

// The game files may lie in a "clusters" subdirectory, which the scan below
// looks into; a mass scan that offers that subdirectory as a candidate of its
// own must not report the game a second time. The test has always allowed
// one character more than the name.
static const char kClustersName[] = "clusters";
static const size_t kClustersGuardLength = 9;

static bool isClustersDirectory(const Common::FSNode &dir) {
	const Common::String name = dir.getName();
	return name.size() <= kClustersGuardLength && name.hasPrefixIgnoreCase(kClustersName);
}

static bool listingHoldsFile(const Common::FSList &fslist, const char *fileName) {
	for (const Common::FSNode &node : fslist) {
		if (!node.isDirectory() && node.getName().equalsIgnoreCase(fileName))
			return true;
	}
	return false;
}

// Demos share their markers with full editions and lack the full game's
// marker; an edition with any further flag is told by its marker alone.
static bool editionCounts(const Sword2GameEdition &edition, bool fullGame) {
	switch (edition.editionFlags) {
	case kSword2FullGame:
		return fullGame;
	case kSword2Demo:
		return !fullGame;
	default:
		return true;
	}
}

static Common::String sword2GuiOptions() {
	Common::String options;
	options += static_cast<char>(Common::kGuiCodeNoMidi);
	options += static_cast<char>(Common::kGuiCode13);
	return options;
}

static DetectedGame detectedEdition(const Sword2GameEdition &edition) {
	DetectedGame game("sword2", edition.gameId, edition.description, Common::UNK_LANG, Common::kPlatformUnknown,
	                  Common::String(), false);
	game.setGUIOptions(sword2GuiOptions());
	return game;
}

static DetectedGames scanForEditions(const Common::FSList &fslist, bool nested);

// The editions in the first listable "clusters" subdirectory. Linked
// directories are not entered, so the search stays inside the tree it was given.
static DetectedGames scanClustersSubdirectory(const Common::FSList &fslist) {
	for (const Common::FSNode &node : fslist) {
		if (!node.isDirectory() || node.isSymlink() || !node.getName().equalsIgnoreCase(kClustersName))
			continue;
		Common::FSList children;
		if (node.getChildren(children, Common::FSNode::kListAll, true))
			return scanForEditions(children, true);
	}
	return DetectedGames();
}

// Every edition whose marker the listing holds, at most one record per table
// row; the top level looks one level down into "clusters" when it finds none.
static DetectedGames scanForEditions(const Common::FSList &fslist, bool nested) {
	DetectedGames detected;
	const bool fullGame = listingHoldsFile(fslist, sword2FullGameMarker);
	for (const Sword2GameEdition *edition = sword2GameTable; edition->gameId; ++edition) {
		if (listingHoldsFile(fslist, edition->markerFile) && editionCounts(*edition, fullGame))
			detected.push_back(detectedEdition(*edition));
	}
	if (detected.empty() && !nested && !fslist.empty())
		return scanClustersSubdirectory(fslist);
	return detected;
}

class Sword2MetaEngineDetection : public MetaEngineDetection {
public:
	const char *getEngineId() const override { return "sword2"; }
	const char *getName() const override { return "Broken Sword II: The Smoking Mirror"; }
	const char *getOriginalCopyright() const override { return "Broken Sword II: The Smoking Mirror (C) Revolution Software"; }

	PlainGameList getSupportedGames() const override {
		PlainGameList games;
		for (const Sword2GameEdition *edition = sword2GameTable; edition->gameId; ++edition)
			games.push_back(PlainGameDescriptor::of(edition->gameId, edition->description));
		return games;
	}

	PlainGameDescriptor findGame(const char *gameId) const override {
		if (!gameId)
			return PlainGameDescriptor::empty();
		for (const Sword2GameEdition *edition = sword2GameTable; edition->gameId; ++edition) {
			if (tarvex_stricmp(edition->gameId, gameId) == 0)
				return PlainGameDescriptor::of(edition->gameId, edition->description);
		}
		return PlainGameDescriptor::empty();
	}

	DetectedGames detectGames(const Common::FSList &fslist) const override {
		if (!fslist.empty() && isClustersDirectory(fslist.front().getParent()))
			return DetectedGames();
		return scanForEditions(fslist, false);
	}

	const ExtraOptionList getExtraGuiOptions(const Common::String &target) const override {
		return makeExtraOptionList(sword2ExtraOptions);
	}
};

REGISTER_DETECTION_MODULE(SWORD2, Sword2MetaEngineDetection)
