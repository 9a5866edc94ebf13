#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/metaengine.h"
#include "engines/sword1/detection_tables.h"

// The game's data lies in its directory and in a few subdirectories of it.
// A mass scan also offers the "clusters" subdirectory as a candidate of its
// own; it must not be reported as a second copy of the game. The test has
// always allowed one character more than the name, so "clusters1" is
// refused too, while longer names are examined normally.
static const char kClustersName[] = "clusters";
static const size_t kClustersGuardLength = 9;

static bool isClustersDirectory(const Common::FSNode &dir) {
	const Common::String name = dir.getName();
	return name.size() <= kClustersGuardLength && name.hasPrefixIgnoreCase(kClustersName);
}

static bool isSearchedSubdirectory(const Common::String &name) {
	for (const char *dirName : swordDirectoryNames) {
		if (name.equalsIgnoreCase(dirName))
			return true;
	}
	return false;
}

static void markFile(const Common::String &name, bool (&found)[kSwordFileCount]) {
	for (int i = 0; i < kSwordFileCount; ++i) {
		if (name.equalsIgnoreCase(swordFileNames[i]))
			found[i] = true;
	}
}

// Sets the flag of every marker file in the listing and in the files of its
// searched subdirectories. Flags are never cleared. Linked directories are
// not entered, so the search stays inside the tree it was given.
static void Sword1CheckDirectory(const Common::FSList &fslist, bool (&found)[kSwordFileCount]) {
	for (const Common::FSNode &node : fslist) {
		if (!node.isDirectory()) {
			markFile(node.getName(), found);
			continue;
		}
		if (node.isSymlink() || !isSearchedSubdirectory(node.getName()))
			continue;
		Common::FSList files;
		if (node.getChildren(files, Common::FSNode::kListFilesOnly, true))
			Sword1CheckDirectory(files, found);
	}
}

static uint32_t markerMask(const bool (&found)[kSwordFileCount]) {
	uint32_t mask = 0;
	for (int i = 0; i < kSwordFileCount; ++i) {
		if (found[i])
			mask |= swordMarker(static_cast<SwordFileIndex>(i));
	}
	return mask;
}

static const char *editionOf(uint32_t presentMarkers) {
	for (const Sword1EditionRule *rule = sword1EditionRules; rule->gameId; ++rule) {
		if ((presentMarkers & rule->requiredMarkers) == rule->requiredMarkers)
			return rule->gameId;
	}
	return nullptr;
}

static const PlainGameDescriptor *findSword1Game(const char *gameId) {
	if (!gameId)
		return nullptr;
	for (const PlainGameDescriptor *g = sword1GameList; g->gameId; ++g) {
		if (tarvex_stricmp(g->gameId, gameId) == 0)
			return g;
	}
	return nullptr;
}

static Common::String sword1GuiOptions() {
	Common::String options;
	options += static_cast<char>(Common::kGuiCodeNoMidi);
	options += static_cast<char>(Common::kGuiCode13);
	for (Common::Language language : sword1Languages)
		options += Common::getGameGUIOptionsDescriptionLanguage(language);
	return options;
}

class SwordMetaEngineDetection : public MetaEngineDetection {
public:
	const char *getEngineId() const override { return "sword1"; }
	const char *getName() const override { return "Broken Sword: The Shadow of the Templars"; }
	const char *getOriginalCopyright() const override { return "Broken Sword: The Shadow of the Templars (C) Revolution Software"; }

	PlainGameList getSupportedGames() const override {
		PlainGameList games;
		for (const PlainGameDescriptor *g = sword1GameList; g->gameId; ++g)
			games.push_back(*g);
		return games;
	}

	PlainGameDescriptor findGame(const char *gameId) const override {
		const PlainGameDescriptor *game = findSword1Game(gameId);
		return game ? *game : PlainGameDescriptor::empty();
	}

	DetectedGames detectGames(const Common::FSList &fslist) const override {
		DetectedGames detected;
		if (!fslist.empty() && isClustersDirectory(fslist.front().getParent()))
			return detected;

		bool found[kSwordFileCount] = {};
		Sword1CheckDirectory(fslist, found);
		const PlainGameDescriptor *game = findSword1Game(editionOf(markerMask(found)));
		if (!game)
			return detected;

		DetectedGame record(getEngineId(), *game);
		record.setGUIOptions(sword1GuiOptions());
		detected.push_back(record);
		return detected;
	}
};

REGISTER_DETECTION_MODULE(SWORD1, SwordMetaEngineDetection)
