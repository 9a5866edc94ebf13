#ifndef ENGINES_GLK_DETECTION_H
#define ENGINES_GLK_DETECTION_H

// The interactive-fiction module and what its story-file systems share.
//
// The module holds no tables: it asks each system in a fixed order and
// concatenates the answers. The listing is taken apart once for all of
// them: each name's extension is case-folded once and routed to the systems
// that read files of that extension, so a system sees only its own names.
// Every system follows one skeleton over its files (name filter, header
// test, digest of the first 5000 bytes and size, Blorb test, table search),
// with its own decisions plugged in; the skeleton below carries those
// decisions as plain data so that a system's detector is its settings plus,
// at most, one small rule.
//
// A file's leading bytes and digests come from the host's file digests
// (common/file-digests.h): within a detection scope, however many systems
// look at a file, it is read once and digested once.

#include "common/fs.h"
#include "common/hashmap.h"
#include "common/language.h"
#include "common/str.h"
#include "engines/game.h"
#include "engines/metaengine.h"

#include <cstdint>
#include <vector>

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

// The names a system reads: its extensions (a null-ended list, each with its
// dot; null for none), and the Blorb extensions when it reads Blorbs.
struct StoryNames {
	const char *const *extensions;
	bool blorbs;
};

// Which systems read each case-folded extension: bit i stands for the i-th
// system of the list the router is made from (32 at most).
class ExtensionRouter {
public:
	explicit ExtensionRouter(const std::vector<StoryNames> &systems);
	// The systems' bits for an extension (folded, without its dot).
	uint32_t routesOf(const Common::String &extension) const;

private:
	Common::HashMap<Common::String, uint32_t> _routes;
};

// One entry of a listing (no directory) as the systems see it, while the
// listing lasts.
struct ListedFile {
	const Common::FSNode *node = nullptr;
	Common::String name;
	// The name case-folded, and its part after the last dot (empty for none).
	Common::String foldedName;
	Common::String extension;
	// A Blorb extension (told only of a file routed to some system).
	bool blorbName = false;
	// The router's bits of the systems that read it.
	uint32_t routes = 0;
};

// A listing taken apart once for every system the router knows; it refers
// to the entries of the listing it was made from.
class StoryListing {
public:
	StoryListing(const Common::FSList &files, const ExtensionRouter &router);
	const std::vector<ListedFile> &files() const { return _files; }

private:
	std::vector<ListedFile> _files;
};

// A system's detection over a routed listing: `route` is its bit. The
// systems' entry points that take a plain listing route it to themselves
// alone, with bit 1.
typedef bool (*ListedDetection)(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games);

// Whether the file is a Blorb holding an executable of `type`, given its
// first bytes: only a file starting as a Blorb is opened to read its index.
bool isBlorbFile(const Common::FSNode &node, const std::vector<uint8_t> &head, uint32_t type);

// The bytes each story file is hashed over.
const uint32_t kStoryDigestBytes = 5000;

// The digest of the first kStoryDigestBytes bytes and the size of a story
// file; false when it does not open or read.
bool storyDigest(const Common::FSNode &node, Common::String &md5, uint32_t &size);

// What a system looks at before it opens a file, and the tests a file must pass.
struct StoryFileFilter {
	const char *const *extensions;
	bool caseSensitive;
	// The Blorb executable type the system reads; 0 for a system that reads no Blorbs.
	uint32_t blorbType;
	// A test of the file's first bytes from position 0, over a stream of the
	// bytes the digest covers; null for none.
	bool (*headerTest)(Common::SeekableReadStream &file);
};

// The names a filter takes.
StoryNames namesOf(const StoryFileFilter &filter);

// True when the next `length` bytes of the file are `signature`; a shorter file fails.
bool hasSignature(Common::SeekableReadStream &file, const char *signature, uint32_t length);

// One examined story file.
struct StoryFile {
	Common::String name;
	// Its extension, case-folded.
	Common::String extension;
	Common::String md5;
	uint32_t size = 0;
	// A Blorb holding an executable of the system's type.
	bool blorb = false;
	// The first bytes of the file, zero past its end.
	uint8_t head[16] = {};
};

// Inspects one file routed to the system under the filter: false when the
// system does not examine it (an extension in another case for a
// case-sensitive system, a file that does not open or fails the header
// test, a Blorb name on a file that is not a Blorb of the type).
bool examineStoryFile(const ListedFile &file, const StoryFileFilter &filter, StoryFile &story);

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

// The skeleton: appends one record per recognised file of the listing
// routed to the system; true when `games` is not empty afterwards.
bool detectStoryFiles(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games,
                      const DigestSystem &system);
// The same over a listing of the system alone.
bool detectStoryFiles(const Common::FSList &files, Common::Array<DetectedGame> &games, const DigestSystem &system);

} // namespace Glk

#endif
