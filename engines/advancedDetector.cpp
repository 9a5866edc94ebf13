#include "engines/advancedDetector.h"

#include "common/config-manager.h"
#include "common/file-digests.h"
#include "common/gui-options.h"
#include "common/md5.h"
#include "common/punycode.h"
#include "common/stream.h"
#include "common/textconsole.h"
#include "engines/name-index.h"
#include "engines/row-source.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A file-name fallback entry names at most this many files.
const int kMaxFallbackNames = static_cast<int>(sizeof(ADFileBasedFallback::fileNames) / sizeof(const char *)) - 1;

const char *orEmpty(const char *s) { return s ? s : ""; }

// The out-parameter through which a fallback hands back its naming: what the
// fallback stores there goes to `owner` when the call's full expression
// ends, also when an error unwinds out of the fallback after the store.
class HandOver {
public:
	explicit HandOver(std::unique_ptr<ADDetectedGameExtraInfo> &owner) : _owner(owner) {}
	~HandOver() { _owner.reset(_handed); }
	HandOver(const HandOver &) = delete;
	HandOver &operator=(const HandOver &) = delete;

	operator ADDetectedGameExtraInfo **() { return &_handed; }

private:
	std::unique_ptr<ADDetectedGameExtraInfo> &_owner;
	ADDetectedGameExtraInfo *_handed = nullptr;
};

// What a detection run is asked for: a particular language, platform or
// variant text, or none of them.
struct DetectionRequest {
	Common::Language language = Common::UNK_LANG;
	Common::Platform platform = Common::kPlatformUnknown;
	Common::String extra;
};

// When a game target is active (the user re-detects a known game), its
// settings narrow the search to the copy the target describes.
DetectionRequest requestFromActiveTarget() {
	DetectionRequest request;
	const Common::String domain = ConfMan.getActiveDomainName();
	if (domain.empty() || !ConfMan.hasGameDomain(domain))
		return request;
	if (ConfMan.hasKey("language", domain))
		request.language = Common::parseLanguage(ConfMan.get("language", domain));
	if (ConfMan.hasKey("platform", domain))
		request.platform = Common::parsePlatform(ConfMan.get("platform", domain));
	if (ConfMan.hasKey("extra", domain))
		request.extra = ConfMan.get("extra", domain);
	return request;
}

bool rowAnswersLanguage(const ADGameDescription &row, Common::Language language) {
	if (language == Common::UNK_LANG || row.language == Common::UNK_LANG || row.language == language)
		return true;
	return language == Common::kLangEnglish && (row.flags & kGameFlagMatchesEnglish);
}

bool rowAnswersPlatform(const ADGameDescription &row, Common::Platform platform) {
	return platform == Common::kPlatformUnknown || row.platform == Common::kPlatformUnknown || row.platform == platform;
}

bool rowAnswersExtra(const ADGameDescription &row, const Common::String &extra, uint32_t matcherFlags) {
	if (!(matcherFlags & 1) || extra.empty())
		return true;
	return extra == orEmpty(row.extra);
}


// Names on disk with characters outside ASCII are kept in the "xn--" form
// the tables use, so that both compare as plain ASCII.
Common::String tableFormOf(Common::String name) {
	if (Common::punycode_needEncode(name))
		return Common::punycode_encodefilename(name);
	return name;
}

Common::String joinRelative(const Common::String &parentName, const Common::String &component) {
	return parentName.empty() ? component : parentName + "/" + component;
}

// The first node entered under a name stays; a single probe both tells
// whether the name is taken and makes its place.
void enterFirst(FileNodeMap &allFiles, const Common::String &key, const Common::FSNode &node) {
	const FileNodeMap::size_type before = allFiles.size();
	Common::FSNode &slot = allFiles.getOrCreateVal(key);
	if (allFiles.size() != before)
		slot = node;
}

// A subdirectory the file map takes in: one whose name, on disk or in its
// "xn--" form, matches a pattern. A link to a directory could lead out of
// the game's tree.
bool isSearchedDirectory(const Common::FSNode &node, const char *const *globList) {
	if (!node.isDirectory() || node.isSymlink())
		return false;
	const Common::String rawName = node.getName();
	// A name in plain ASCII is its own "xn--" form.
	const bool encoded = Common::punycode_needEncode(rawName);
	const Common::String name = encoded ? tableFormOf(rawName) : Common::String();
	for (const char *const *glob = globList; *glob; ++glob) {
		if (rawName.matchString(*glob, true) || (encoded && name.matchString(*glob, true)))
			return true;
	}
	return false;
}

// The name as it is first, then in its "xn--" form; a plain C string is
// looked up as it is, so a name that is absent costs no String.
template<class Name>
const Common::FSNode *findMappedName(const FileNodeMap &allFiles, const Name &name) {
	FileNodeMap::const_iterator it = allFiles.find(name);
	if (it == allFiles.end() && Common::punycode_needEncode(name))
		it = allFiles.find(tableFormOf(name));
	return it == allFiles.end() ? nullptr : &it->_value;
}

} // namespace

int rowFileCount(const ADGameDescription &row) {
	int count = 0;
	while (count < kADMaxRowFiles && row.files[count].fileName)
		++count;
	return count;
}

const Common::FSNode *findMappedFile(const FileNodeMap &allFiles, const Common::String &name) {
	return findMappedName(allFiles, name);
}

const Common::FSNode *findMappedFile(const FileNodeMap &allFiles, const char *name) {
	return findMappedName(allFiles, orEmpty(name));
}

AdvancedMetaEngineDetection::AdvancedMetaEngineDetection(const void *descs, uint32_t descItemSize,
                                                         const PlainGameDescriptor *gameIds,
                                                         const ADExtraGuiOptionsMap *extraGuiOptions)
	: descriptorTable(descs), descriptorSize(descItemSize), gameIdList(gameIds), extraOptionsMap(extraGuiOptions) {
}

AdvancedMetaEngineDetection::~AdvancedMetaEngineDetection() = default;

AdvancedMetaEngineDetection::IndexEntry::IndexEntry() : table(NameIndex::kNoTable) {}
AdvancedMetaEngineDetection::IndexEntry::IndexEntry(const IndexEntry &) : table(NameIndex::kNoTable) {}

AdvancedMetaEngineDetection::IndexEntry &AdvancedMetaEngineDetection::IndexEntry::operator=(const IndexEntry &) {
	if (table != NameIndex::kNoTable)
		NameIndex::instance().leaveTable(table);
	table = NameIndex::kNoTable;
	return *this;
}

AdvancedMetaEngineDetection::IndexEntry::~IndexEntry() {
	if (table != NameIndex::kNoTable)
		NameIndex::instance().leaveTable(table);
}

uint32_t AdvancedMetaEngineDetection::indexedTable() const {
	if (_indexEntry.table == NameIndex::kNoTable)
		_indexEntry.table = NameIndex::instance().enterTable(descriptorTable, descriptorSize, [this] {
			std::vector<const char *> names;
			for (const ADGameDescription *row = firstRow(); row; row = nextRow(row))
				names.push_back(row->files[0].fileName);
			return names;
		});
	return _indexEntry.table;
}

uint32_t AdvancedMetaEngineDetection::extraIndexedTable() const {
	const uint64_t generation = extraRowsGeneration();
	if (_extraEntry.generation != generation) {
		_extraEntry.table = NameIndex::instance().extraTable(getEngineId(), generation, [this] {
			std::vector<const char *> names;
			for (const ADGameDescription *row : extraRowsOf(getEngineId()))
				names.push_back(row->files[0].fileName);
			return names;
		});
		_extraEntry.generation = generation;
	}
	return _extraEntry.table;
}

// Rows are walked by the module's row size, since engines append fields of
// their own to every row. A row size smaller than the base record cannot
// describe a table, so such a table is treated as empty.
const ADGameDescription *AdvancedMetaEngineDetection::firstRow() const {
	if (!descriptorTable || descriptorSize < sizeof(ADGameDescription))
		return nullptr;
	const ADGameDescription *row = static_cast<const ADGameDescription *>(descriptorTable);
	return row->gameId ? row : nullptr;
}

const ADGameDescription *AdvancedMetaEngineDetection::nextRow(const ADGameDescription *row) const {
	const ADGameDescription *next =
		reinterpret_cast<const ADGameDescription *>(reinterpret_cast<const uint8_t *>(row) + descriptorSize);
	return next->gameId ? next : nullptr;
}

PlainGameList AdvancedMetaEngineDetection::getSupportedGames() const {
	PlainGameList games;
	if (!gameIdList)
		return games;
	for (const PlainGameDescriptor *g = gameIdList; g->gameId; ++g)
		games.push_back(*g);
	return games;
}

PlainGameDescriptor AdvancedMetaEngineDetection::findGame(const char *gameId) const {
	const PlainGameDescriptor *g = findPlainGameDescriptor(gameId, gameIdList);
	return g ? *g : PlainGameDescriptor::empty();
}

void AdvancedMetaEngineDetection::composeFileHashMap(FileNodeMap &allFiles, const Common::FSList &fslist, int depth,
                                                     const Common::String &parentName) const {
	if (depth <= 0)
		return;

	// Files before directories: a file of the directory itself wins over a
	// same-named file further down (the first name entered stays).
	for (const Common::FSNode &node : fslist) {
		if (node.isDirectory())
			continue;
		Common::String key = tableFormOf(node.getName());
		if (matchRelativePaths)
			key = joinRelative(parentName, key);
		enterFirst(allFiles, key, node);
	}

	if (depth == 1 || !directoryGlobList)
		return;

	for (const Common::FSNode &node : fslist) {
		if (!isSearchedDirectory(node, directoryGlobList))
			continue;
		const Common::String name = tableFormOf(node.getName());

		Common::FSList children;
		if (!node.getChildren(children, Common::FSNode::kListAll, false))
			continue;
		composeFileHashMap(allFiles, children, depth - 1, matchRelativePaths ? joinRelative(parentName, name) : Common::String());
	}
}

const FileMapKey &AdvancedMetaEngineDetection::fileMapKey() const {
	if (!_fileMapKey)
		_fileMapKey = &FileMapKey::interned(FileMapKey(scanDepth, directoryGlobList, matchRelativePaths));
	return *_fileMapKey;
}

// Patterns that pick no subdirectory of a listing leave the listing's own
// files: the map of depth 1, which every module can then share.
const FileNodeMap &AdvancedMetaEngineDetection::fileMapOf(const Common::FSList &fslist, FileNodeMap &own) const {
	const auto descends = [&](const Subdirectories &subdirectories) {
		return std::any_of(subdirectories.begin(), subdirectories.end(),
		                   [&](const Common::FSNode *node) { return isSearchedDirectory(*node, directoryGlobList); });
	};
	const auto compose = [&](FileNodeMap &map, const FileMapKey &key) { composeFileHashMap(map, fslist, key.depth); };
	return cachedFileMap(fslist, fileMapKey(), descends, compose, own);
}

bool AdvancedMetaEngineDetection::getFileProperties(const FileNodeMap &allFiles, const ADGameDescription &game,
                                                    const Common::String &fileName, FileProperties &fileProps) const {
	const Common::FSNode *node = findMappedFile(allFiles, fileName);
	if (!node)
		return false;
	// A read error leaves no digest: the file is not readable after all.
	int64_t size = -1;
	Common::String md5;
	if (!Common::computeFileDigest(*node, md5ByteLimit, size, md5))
		return false;
	fileProps.size = size;
	fileProps.md5 = md5;
	fileProps.md5Bytes = Common::digestedBytes(md5ByteLimit, size);
	return true;
}

namespace {

// The properties of a file, computed once per detection call however many
// rows name it. An unreadable file keeps size -1 and no digest: it is there
// by name, so rows naming it become partial matches rather than vanish.
const FileProperties &cachedProperties(const AdvancedMetaEngineDetection &detector, const FileNodeMap &allFiles,
                                       const ADGameDescription &row, const Common::String &fileName,
                                       FilePropertiesMap &cache) {
	FilePropertiesMap::const_iterator it = cache.find(fileName);
	if (it != cache.end())
		return it->_value;
	FileProperties props;
	if (!detector.getFileProperties(allFiles, row, fileName, props)) {
		props = FileProperties();
		debugC(1, Common::kDebugGlobalDetection, "Cannot read '%s'", fileName.c_str());
	}
	cache.setVal(fileName, props);
	return cache.getVal(fileName);
}

// Fills `match` for one row; false when a file of the row is missing.
bool matchRowFiles(const AdvancedMetaEngineDetection &detector, const ADGameDescription &row,
                   const FileNodeMap &allFiles, FilePropertiesMap &cache, ADDetectedGame &match) {
	for (int i = 0; i < kADMaxRowFiles && row.files[i].fileName; ++i) {
		const ADFileEntry &entry = row.files[i];
		if (!findMappedFile(allFiles, entry.fileName))
			return false;

		const Common::String fileName(entry.fileName);
		const FileProperties &props = cachedProperties(detector, allFiles, row, fileName, cache);
		match.foundFileProps.setVal(fileName, props);

		if (entry.md5 && !props.md5.equalsIgnoreCase(entry.md5)) {
			debugC(1, Common::kDebugGlobalDetection, "Digest of '%s' differs: expected %s, found %s",
			       entry.fileName, entry.md5, props.md5.c_str());
			match.hasMismatchedFiles = true;
		} else if (entry.fileSize != -1 && entry.fileSize != props.size) {
			debugC(1, Common::kDebugGlobalDetection, "Size of '%s' differs: expected %lld, found %lld",
			       entry.fileName, static_cast<long long>(entry.fileSize), static_cast<long long>(props.size));
			match.hasMismatchedFiles = true;
		} else if (entry.md5) {
			debugC(1, Common::kDebugGlobalDetection, "Digest of '%s' matches", entry.fileName);
		}
	}
	return true;
}

} // namespace

namespace {

// One walk of the matcher over the rows of a table, compiled or added by users.
class RowWalk {
public:
	RowWalk(const AdvancedMetaEngineDetection &detector, const Common::FSNode &parent, const FileNodeMap &allFiles,
	        const DetectionRequest &request, ADDetectedGames &matches)
		: _detector(detector), _parent(parent), _allFiles(allFiles), _request(request), _matches(matches) {}

	// `extra`: the row is one of the installed source's, not a compiled one.
	void consider(const ADGameDescription &row, const char *origin, uint32_t index, bool extra) {
		if (!rowAnswersLanguage(row, _request.language) || !rowAnswersPlatform(row, _request.platform) ||
		    !rowAnswersExtra(row, _request.extra, _detector.getMatcherFlags()))
			return;
		// A row that names no file would claim every directory.
		if (rowFileCount(row) == 0)
			return;
		// Most rows name a first file the directory lacks; they are passed
		// over before a match record (and its map) is built for them.
		if (!findMappedFile(_allFiles, row.files[0].fileName))
			return;

		ADDetectedGame match(&row);
		if (!matchRowFiles(_detector, row, _allFiles, _cache, match))
			return;
		if (extra)
			match.rowsFile = extraRowOrigin(&row);
		if (match.hasMismatchedFiles)
			match.kind = MatchKind::kUnknownVariant;
		else
			match.kind = extra ? MatchKind::kRowsFile : MatchKind::kExact;

		debugC(0, Common::kDebugGlobalDetection, "%s: %s (%s) %s %u in '%s'",
		       match.hasMismatchedFiles ? "Partial match" : "Found game", row.gameId, orEmpty(row.extra), origin, index,
		       _parent.getPath().toString().c_str());
		_matches.push_back(std::move(match));
	}

private:
	const AdvancedMetaEngineDetection &_detector;
	const Common::FSNode &_parent;
	const FileNodeMap &_allFiles;
	const DetectionRequest &_request;
	ADDetectedGames &_matches;
	FilePropertiesMap _cache;
};

} // namespace

// The extra rows (engines/row-source.h) come after the compiled ones and
// are decided the same way, with the same file cache. Only the rows whose
// first file is here can match: the name index finds those, in table order,
// so that no table is walked row by row.
ADDetectedGames AdvancedMetaEngineDetection::detectGame(const Common::FSNode &parent, const FileNodeMap &allFiles,
                                                        Common::Language language, Common::Platform platform,
                                                        const Common::String &extra) const {
	ADDetectedGames matches;
	const uint32_t compiledTable = indexedTable();
	const uint32_t extraTable = extraIndexedTable();
	std::vector<IndexedRow> ownRows;
	const std::vector<IndexedRow> &startingHere = indexedRowsIn(allFiles, ownRows);
	const std::span<const IndexedRow> compiledRows = rowsOfTable(startingHere, compiledTable);
	const std::span<const IndexedRow> extraRows = rowsOfTable(startingHere, extraTable);
	if (compiledRows.empty() && extraRows.empty())
		return matches;

	DetectionRequest request;
	request.language = language;
	request.platform = platform;
	request.extra = extra;
	RowWalk walk(*this, parent, allFiles, request, matches);
	const uint8_t *table = reinterpret_cast<const uint8_t *>(firstRow());
	for (const IndexedRow &row : compiledRows)
		walk.consider(*reinterpret_cast<const ADGameDescription *>(table + size_t(row.position) * descriptorSize), "row",
		              row.position, false);
	const std::vector<const ADGameDescription *> &extraRowList = extraRowsOf(getEngineId());
	for (const IndexedRow &row : extraRows)
		walk.consider(*extraRowList[row.position], "user row", row.position, true);
	return matches;
}

ADDetectedGame AdvancedMetaEngineDetection::fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
                                                           ADDetectedGameExtraInfo **extraInfo) const {
	return ADDetectedGame();
}

DetectedGames AdvancedMetaEngineDetection::detectGames(const Common::FSList &fslist) const {
	FileNodeMap ownFiles;
	const FileNodeMap &allFiles = fileMapOf(fslist, ownFiles);
	const Common::FSNode parent = fslist.empty() ? Common::FSNode() : fslist.front().getParent();

	const DetectionRequest request = requestFromActiveTarget();
	const ADDetectedGames matches = detectGame(parent, allFiles, request.language, request.platform, request.extra);

	// Several full matches: a row naming more files describes the copy
	// more closely than one naming a subset of them.
	int mostFiles = 0;
	for (const ADDetectedGame &m : matches) {
		if (!m.hasMismatchedFiles && rowFileCount(*m.matchedRow) > mostFiles)
			mostFiles = rowFileCount(*m.matchedRow);
	}

	DetectedGames games;
	if (mostFiles > 0) {
		for (const ADDetectedGame &m : matches) {
			if (!m.hasMismatchedFiles && rowFileCount(*m.matchedRow) == mostFiles)
				games.push_back(toDetectedGame(m));
		}
		return games;
	}

	debugC(2, Common::kDebugGlobalDetection, "%s: no full match, trying the fallback", orEmpty(getEngineId()));
	std::unique_ptr<ADDetectedGameExtraInfo> extraInfo;
	const ADDetectedGame fallback = fallbackDetect(allFiles, fslist, HandOver(extraInfo));
	if (fallback.matchedRow) {
		debugC(2, Common::kDebugGlobalDetection, "%s: fallback found %s", orEmpty(getEngineId()), orEmpty(fallback.matchedRow->gameId));
		DetectedGame game = toDetectedGame(fallback, extraInfo.get());
		// A fallback vouches for the copy itself; a mismatch flag on its
		// answer only carries the files' details so the copy can be reported.
		game.canBeAdded = !game.unsupported;
		games.push_back(std::move(game));
		return games;
	}

	// Nothing known: offer the copies that matched by name, with their
	// files' sizes and digests, so that the user can report the variant.
	for (const ADDetectedGame &m : matches)
		games.push_back(toDetectedGame(m));
	return games;
}

// The suggested target name of a row:
//   - the game id; for rows sharing a generic id (kGameFlagTargetFromExtra)
//     the variant text instead, lower-cased and reduced to [a-z0-9] (the
//     game id again when nothing is left);
//   - then "-demo" for a demo, "-cd" for a CD edition;
//   - then "-" and the platform's abbreviation unless the platform is DOS
//     or unknown;
//   - then "-" and the language code unless the language is English or
//     unknown.
// For example a French Amiga demo of "monkey" becomes "monkey-demo-amiga-fr".
Common::String AdvancedMetaEngineDetection::generatePreferredTarget(const ADGameDescription &row) {
	Common::String target;
	if ((row.flags & kGameFlagTargetFromExtra) && row.extra) {
		for (const char *p = row.extra; *p; ++p) {
			char c = *p;
			if (c >= 'A' && c <= 'Z')
				c = static_cast<char>(c - 'A' + 'a');
			if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
				target += c;
		}
	}
	if (target.empty())
		target = orEmpty(row.gameId);

	if (row.flags & kGameFlagDemo)
		target += "-demo";
	if (row.flags & kGameFlagCd)
		target += "-cd";
	if (row.platform != Common::kPlatformDOS && row.platform != Common::kPlatformUnknown) {
		if (const char *abbrev = Common::getPlatformAbbrev(row.platform)) {
			target += "-";
			target += abbrev;
		}
	}
	if (row.language != Common::kLangEnglish && row.language != Common::UNK_LANG) {
		if (const char *code = Common::getLanguageCode(row.language)) {
			target += "-";
			target += code;
		}
	}
	return target;
}

DetectedGame AdvancedMetaEngineDetection::toDetectedGame(const ADDetectedGame &adGame, ADDetectedGameExtraInfo *extraInfo) const {
	const ADGameDescription *row = adGame.matchedRow;
	if (!row) {
		DetectedGame none(orEmpty(getEngineId()), PlainGameDescriptor::of("", ""));
		none.canBeAdded = false;
		return none;
	}

	// A few rows use identifiers their engine's list lacks; they are shown
	// under the identifier itself.
	Common::String title = orEmpty(row->gameId);
	const PlainGameDescriptor *listed = findPlainGameDescriptor(row->gameId, gameIdList);
	if (listed && listed->description)
		title = listed->description;
	Common::String extra = orEmpty(row->extra);
	if ((row->flags & kGameFlagExtraIsTitle) && !extra.empty()) {
		title = extra;
		extra.clear();
	}

	const bool unsupported = (row->flags & kGameFlagUnsupported) != 0;
	DetectedGame game(orEmpty(getEngineId()), orEmpty(row->gameId), title, row->language, row->platform, extra, unsupported);
	if (unsupported)
		game.gameSupportLevel = kUnsupportedGame;
	else if (row->flags & kGameFlagWarning)
		game.gameSupportLevel = kWarningGame;
	else
		game.gameSupportLevel = kStableGame;

	game.setGUIOptions(orEmpty(row->guiOptions));
	game.appendGUIOptions(defaultGuiOptions);
	game.appendGUIOptions(Common::getGameGUIOptionsDescriptionLanguage(row->language));

	game.hasUnknownFiles = adGame.hasMismatchedFiles;
	game.matchedFiles = adGame.foundFileProps;
	game.canBeAdded = !unsupported && (!adGame.hasMismatchedFiles || canPlayUnknownVariants());
	game.matchKind = adGame.kind;
	if (adGame.rowsFile)
		game.rowsFile = adGame.rowsFile;

	if (extraInfo && !extraInfo->targetId.empty())
		game.preferredTarget = extraInfo->targetId;
	else
		game.preferredTarget = generatePreferredTarget(*row);
	if (extraInfo && !extraInfo->displayName.empty())
		game.description = extraInfo->displayName;
	return game;
}

ADDetectedGame AdvancedMetaEngineDetection::detectGameFilebased(const FileNodeMap &allFiles,
                                                                const ADFileBasedFallback *fileBasedFallback) const {
	if (!fileBasedFallback)
		return ADDetectedGame();

	// The entry naming the most files wins, the first of them on a tie, so
	// a specific entry is never hidden behind a general one listed first.
	const ADFileBasedFallback *best = nullptr;
	int bestCount = 0;
	for (const ADFileBasedFallback *entry = fileBasedFallback; entry->reportedRow; ++entry) {
		int count = 0;
		bool allPresent = true;
		for (; count < kMaxFallbackNames && entry->fileNames[count]; ++count) {
			if (!findMappedFile(allFiles, entry->fileNames[count])) {
				allPresent = false;
				break;
			}
		}
		// An entry that names no file would claim every directory.
		if (allPresent && count > bestCount) {
			best = entry;
			bestCount = count;
		}
	}
	if (!best)
		return ADDetectedGame();

	debugC(2, Common::kDebugGlobalDetection, "File-name fallback found %s (%s)",
	       orEmpty(best->reportedRow->gameId), orEmpty(best->reportedRow->extra));
	ADDetectedGame match(best->reportedRow);
	match.kind = MatchKind::kFileNames;
	for (int i = 0; i < bestCount; ++i) {
		const Common::String fileName(best->fileNames[i]);
		FileProperties props;
		if (!getFileProperties(allFiles, *best->reportedRow, fileName, props))
			props = FileProperties();
		match.foundFileProps.setVal(fileName, props);
	}
	return match;
}

const ExtraOptionList AdvancedMetaEngineDetection::getExtraGuiOptions(const Common::String &target) const {
	ExtraOptionList options;
	if (!extraOptionsMap)
		return options;

	if (target.empty()) {
		for (const ADExtraGuiOptionsMap *entry = extraOptionsMap; entry->guiOption; ++entry)
			options.push_back(entry->option);
		return options;
	}

	const Common::String guiOptions = Common::parseGameGUIOptions(ConfMan.get("guioptions", target));
	for (const ADExtraGuiOptionsMap *entry = extraOptionsMap; entry->guiOption; ++entry) {
		if (Common::checkGameGUIOption(entry->guiOption, guiOptions))
			options.push_back(entry->option);
	}
	return options;
}

// One key may stand under two codes with different defaults; the first
// option offered decides.
void AdvancedMetaEngineDetection::registerDefaultSettings(const Common::String &target) const {
	const ExtraOptionList options = getExtraGuiOptions(target);
	Common::Array<Common::String> registered;
	for (const ExtraOptionInfo &option : options) {
		if (!option.configKey)
			continue;
		bool seen = false;
		for (const Common::String &key : registered)
			seen = seen || key.equalsIgnoreCase(option.configKey);
		if (seen)
			continue;
		registered.push_back(option.configKey);
		ConfMan.registerDefault(option.configKey, option.defaultValue);
	}
}

std::vector<uint32_t> matcherDigestLengths(const std::vector<const MetaEngineDetection *> &modules) {
	std::vector<uint32_t> lengths;
	for (const MetaEngineDetection *module : modules) {
		const auto *matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(module);
		if (matcher && std::find(lengths.begin(), lengths.end(), matcher->getMD5ByteLimit()) == lengths.end())
			lengths.push_back(matcher->getMD5ByteLimit());
	}
	return lengths;
}

ADDetectedGame AdvancedMetaEngine::fallbackDetectExtern(uint32_t md5Bytes, const FileNodeMap &allFiles,
                                                        const Common::FSList &fslist,
                                                        ADDetectedGameExtraInfo **extraInfo) const {
	ADDetectedGame none;
	none.fromDefaultFallback = true;
	return none;
}

ADDetectedGame AdvancedMetaEngine::askFallbackDetectExtern(uint32_t md5Bytes, const FileNodeMap &allFiles,
                                                           const Common::FSList &fslist, bool &keptDefault) const {
	ADDetectedGame match = fallbackDetectExtern(md5Bytes, allFiles, fslist, nullptr);
	// An override that calls the default and then finds a copy itself
	// answers with a match of its own: it still offers a fallback.
	keptDefault = match.fromDefaultFallback && !match.matchedRow;
	match.fromDefaultFallback = false;
	return match;
}
