#ifndef ENGINES_GLK_DETECTION_H
#define ENGINES_GLK_DETECTION_H

// The interactive-fiction module and what its story-file systems share.
//
// The module holds no tables: it asks each system in a fixed order and
// concatenates the answers. Every system follows one skeleton over the
// directory listing (name filter, open, header test, digest of the first
// 5000 bytes and size, Blorb test, table search), with its own decisions
// plugged in; the skeleton below carries those decisions as plain data so
// that a system's detector is its settings plus, at most, one small rule.

#include "common/fs.h"
#include "common/hashmap.h"
#include "common/language.h"
#include "common/str.h"
#include "engines/game.h"
#include "engines/metaengine.h"

#include <cstdint>

namespace Common {
class SeekableReadStream;
}

class GlkMetaEngineDetection : public MetaEngineDetection {
public:
	const char *getName() const override { return "Glk"; }
	const char *getEngineId() const override { return "glk"; }
	const char *getOriginalCopyright() const override;

	PlainGameList getSupportedGames() const override;
	PlainGameDescriptor findGame(const char *gameId) const override;
	DetectedGames detectGames(const Common::FSList &fslist) const override;
	const ExtraOptionList getExtraGuiOptions(const Common::String &target) const override { return ExtraOptionList(); }
	const DebugChannelInfo *getDebugChannels() const override;

	// Ends the program through `error` when two consulted systems list one
	// identifier, which would make findGame depend on the order it asks them.
	void detectClashes() const;
};

namespace Glk {

// Identifier to (unused) text, case-insensitive: the clash check's map.
typedef Common::HashMap<Common::String, Common::String, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> GameIdMap;

// A system's answer to findGame; all zero when the identifier is unknown.
struct GlkGameDescriptor {
	const char *gameId;
	const char *description;
	// 1 for an Infocom title of the Z-code system and for a TADS 3 title.
	uint32_t options;
	GameSupportLevel supportLevel;
};

// One known story file. The md5 covers the first 5000 bytes (the whole file
// when shorter). A table ends with a row whose gameId is null.
struct GlkDigestEntry {
	const char *gameId;
	const char *extra;
	const char *md5;
	uint32_t fileSize;
	int32_t language;
};

// The GUI-option codes every record built with GlkDetectedGame carries.
Common::String getGlkGUIOptions();

class GlkDetectedGame : public DetectedGame {
public:
	GlkDetectedGame(const char *gameId, const char *description, const Common::String &fileName,
	                GameSupportLevel supportLevel);
	GlkDetectedGame(const char *gameId, const char *description, const char *extra, const Common::String &fileName,
	                int32_t language, GameSupportLevel supportLevel);
	GlkDetectedGame(const char *gameId, const char *description, const Common::String &fileName, int32_t language,
	                GameSupportLevel supportLevel);
	// A story file that no table row names, reported with its digest and size.
	GlkDetectedGame(const char *gameId, const char *description, const Common::String &fileName,
	                const Common::String &md5, uint32_t fileSize, GameSupportLevel supportLevel);

private:
	void setCommonFields(const Common::String &fileName, GameSupportLevel supportLevel);
};

// A known game as a plain host record: no GUI-option codes, the row's
// language and variant text, the "filename" entry.
DetectedGame makePlainRecord(const char *gameId, const char *description, const char *extra, int32_t language,
                             const Common::String &fileName);

// The title of an identifier in a list ending with a null identifier; null when absent.
const char *findTitle(const PlainGameDescriptor *list, const char *gameId);
// findGame over one or two lists, first list first.
GlkGameDescriptor findInLists(const char *gameId, const PlainGameDescriptor *first, const PlainGameDescriptor *second = nullptr);
void appendGames(PlainGameList &games, const PlainGameDescriptor *list);
// Enters every identifier of the list; a duplicate ends the program.
void addClashIds(GameIdMap &ids, const PlainGameDescriptor *list);
void addClashId(GameIdMap &ids, const char *gameId);

// True when `name` ends in one of the extensions (a null-ended list).
bool hasExtension(const Common::String &name, const char *const *extensions, bool caseSensitive);

// What a system looks at before it opens a file, and the tests a file must pass.
struct StoryFileFilter {
	const char *const *extensions;
	bool caseSensitive;
	// The Blorb executable type the system reads; 0 for a system that reads no Blorbs.
	uint32_t blorbType;
	// A test of the file's first bytes from position 0; null for none.
	bool (*headerTest)(Common::SeekableReadStream &file);
};

// True when the next `length` bytes of the file are `signature`; a shorter file fails.
bool hasSignature(Common::SeekableReadStream &file, const char *signature, uint32_t length);

// One examined story file.
struct StoryFile {
	Common::String name;
	Common::String md5;
	uint32_t size = 0;
	// A Blorb holding an executable of the system's type.
	bool blorb = false;
	// The first bytes of the file, zero past its end.
	uint8_t head[16] = {};
};

// The name test: the system's extensions, and the Blorb names when it reads Blorbs.
bool passesNameFilter(const Common::String &name, const StoryFileFilter &filter);

// Inspects one listing entry under the filter: false when the system does
// not examine it (a directory, another name, a file that does not open or
// fails the header test, a Blorb name on a file that is not a Blorb of the type).
bool examineStoryFile(const Common::FSNode &node, const StoryFileFilter &filter, StoryFile &story);

// Both: md5 and size equal. Either: size equal, or else md5 equal, row by row.
enum DigestMatch { kMatchBoth, kMatchEither };

// The first row of the table matching the file under the rule, or null.
const GlkDigestEntry *findDigestRow(const GlkDigestEntry *table, const StoryFile &story, DigestMatch match);

// How a known game is reported.
enum KnownRecord {
	kKnownTitled,  // GlkDetectedGame without variant text, English
	kKnownVariant, // GlkDetectedGame with the row's variant text and language
	kKnownPlain    // makePlainRecord
};

// A digest-table system: its filter, table and rules.
struct DigestSystem {
	StoryFileFilter filter;
	const GlkDigestEntry *digests;
	DigestMatch match;
	KnownRecord known;
	// Whether an unlisted file is reported; null: always.
	bool (*reportsUnknown)(const StoryFile &story);
	// The identifier and title of unlisted files.
	const PlainGameDescriptor *unknownGame;
	// The titles of known games.
	GlkGameDescriptor (*findGame)(const char *gameId);
};

// The record of a known game, titled by findGame, or by its identifier when
// the system does not list it.
DetectedGame knownGameRecord(const DigestSystem &system, const GlkDigestEntry &row, const Common::String &fileName);

// The skeleton: appends one record per recognised file of the listing;
// true when `games` is not empty afterwards.
bool detectStoryFiles(const Common::FSList &files, Common::Array<DetectedGame> &games, const DigestSystem &system);

} // namespace Glk

#endif
