/*
 * Looks up game identifiers in tables that end with a null entry, fills in the records of detected
 * games and turns match kinds into names and back. findGameID calls findPlainGameDescriptor first
 * with the identifier as given, then with the replacement of a retired one. The two match kind
 * functions read one shared table, so they cannot disagree.
 */
#include "engines/game.h"

#include <cstring>

namespace {

char asciiLower(char c) {
	return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Identifiers are ASCII; the C library's case folding would depend on the
// locale of whatever program loaded the plugin.
bool sameGameId(const char *a, const char *b) {
	// Testing `a` alone for the terminator is enough: the characters are equal at that point, so
	// `b` ends there too. "ab" against "abc" stops at the terminator against 'c' and gives false.
	for (; asciiLower(*a) == asciiLower(*b); ++a, ++b) {
		if (!*a)
			return true;
	}
	return false;
}

} // namespace

const PlainGameDescriptor *findPlainGameDescriptor(const char *gameId, const PlainGameDescriptor *list) {
	if (!gameId || !list)
		return nullptr;
	// The first match wins, and the result points into the caller's list.
	for (const PlainGameDescriptor *g = list; g->gameId; ++g) {
		if (sameGameId(g->gameId, gameId))
			return g;
	}
	return nullptr;
}

namespace Engines {

PlainGameDescriptor findGameID(const char *gameId, const PlainGameDescriptor *gameIds, const ObsoleteGameId *obsoleteList) {
	if (const PlainGameDescriptor *current = findPlainGameDescriptor(gameId, gameIds))
		return *current;
	if (!gameId || !obsoleteList)
		return PlainGameDescriptor::empty();

	// Settings written by older versions may still carry a retired
	// identifier, exactly as they stored it; it stands for the game that
	// replaced it.
	for (const ObsoleteGameId *o = obsoleteList; o->from; ++o) {
		if (std::strcmp(o->from, gameId) != 0)
			continue;
		if (const PlainGameDescriptor *replacement = findPlainGameDescriptor(o->to, gameIds))
			return *replacement;
		// Only the first row for a retired identifier counts; if its replacement is not in
		// `gameIds`, the result is empty.
		break;
	}
	return PlainGameDescriptor::empty();
}

} // namespace Engines

DetectedGame::DetectedGame(const Common::String &engine, const PlainGameDescriptor &pgd)
	: engineId(engine), gameId(pgd.gameId), description(pgd.description) {
}

DetectedGame::DetectedGame(const Common::String &engine, const Common::String &id, const Common::String &desc,
                           int32_t lang, int32_t plat, const Common::String &extraText, bool isUnsupported)
	: engineId(engine), gameId(id), description(desc), extra(extraText), language(lang), platform(plat),
	  gameSupportLevel(isUnsupported ? kUnsupportedGame : kStableGame), unsupported(isUnsupported),
	  canBeAdded(!isUnsupported) {
}

void DetectedGame::appendGUIOptions(const Common::String &options) {
	for (char code : options) {
		// The test sees codes added a moment ago, so "ab" with "bcc" appended becomes "abc".
		if (!guiOptions.contains(code))
			guiOptions += code;
	}
}

void DetectedGame::addExtraEntry(const Common::String &key, const Common::String &value) {
	// This test has to precede setVal, which makes the key present. Setting a key again replaces
	// its value but keeps its place, and since the map ignores case, a second spelling adds no
	// key.
	if (!extraEntries.contains(key))
		extraEntryKeys.push_back(key);
	extraEntries.setVal(key, value);
}

namespace {

const struct {
	MatchKind kind;
	const char *name;
} kMatchKindNames[] = {
	{MatchKind::kOwn, "own"},
	{MatchKind::kExact, "exact"},
	{MatchKind::kUnknownVariant, "unknown-variant"},
	{MatchKind::kFileNames, "file-names"},
	{MatchKind::kRowsFile, "rows-file"},
};

} // namespace

const char *matchKindName(MatchKind kind) {
	for (const auto &entry : kMatchKindNames) {
		if (entry.kind == kind)
			return entry.name;
	}
	// Reached by a kind that has no row in the table, so a new MatchKind needs a row there.
	return "own";
}

// On failure, which includes a null name, `kind` keeps its value.
bool parseMatchKind(const char *name, MatchKind &kind) {
	for (const auto &entry : kMatchKindNames) {
		if (name && std::strcmp(entry.name, name) == 0) {
			kind = entry.kind;
			return true;
		}
	}
	return false;
}

ExtraOptionList makeExtraOptionList(const ExtraOptionInfo *options) {
	ExtraOptionList list;
	// Only the pointers are copied, so the option strings must outlive the list.
	for (; options && options->configKey; ++options)
		list.push_back(*options);
	return list;
}
