#include "base/detection/detection-export.h"
#include "common/archive.h"
#include "common/config-manager.h"
#include "common/file.h"
#include "common/gui-options.h"
#include "common/md5.h"
#include "common/memstream.h"
#include "common/textconsole.h"
#include "engines/scumm/detector.h"
#include "engines/scumm/file_disk.h"
#include "engines/scumm/file_nes.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Scumm {

const DetectionTables builtInDetectionTables = {
	gameSettingsTable,
	knownFileDigests,
	knownFileDigestCount,
	detectionFilePatterns,
	steamIndexEntries,
	scummGameList,
	obsoleteGameIds
};

} // namespace Scumm

using namespace Scumm;

namespace {

// The digest covers the first 1 MiB: enough to tell every index file apart.
const uint32_t kDigestByteLimit = 1024 * 1024;

// Readers of disk and cartridge images open their files by bare name
// through this search-manager entry, which lives while one image is read.
const char *const kImageDirectory = "tmpDiskImgDir";

class ImageDirectoryEntry {
public:
	explicit ImageDirectoryEntry(const Common::FSNode &imageFile) {
		SearchMan.addDirectory(kImageDirectory, imageFile.getParent(), 0, 1, false);
	}
	~ImageDirectoryEntry() { SearchMan.remove(kImageDirectory); }
	ImageDirectoryEntry(const ImageDirectoryEntry &) = delete;
	ImageDirectoryEntry &operator=(const ImageDirectoryEntry &) = delete;
};

bool equalsIgnoringCase(const char *a, const char *b) {
	return a && b && Common::equalsIgnoringAsciiCase(a, b);
}

bool isImageName(const Common::String &file) {
	return file.hasSuffix(".d64") || file.hasSuffix(".dsk") || file.hasSuffix(".prg");
}

// The name of the second disk: the first "1" of the first disk's name made a "2".
Common::String secondDiskName(const Common::String &firstDisk) {
	Common::String name = firstDisk;
	const size_t one = name.find('1');
	if (one != Common::String::npos)
		name.setChar('2', one);
	return name;
}

std::unique_ptr<BaseScummFile> makeImageReader(const Common::String &file, const DetectionFilePattern &pattern) {
	if (file.hasSuffix(".prg"))
		return std::unique_ptr<BaseScummFile>(new ScummNESFile());

	GameSettings settings = {};
	settings.gameId = pattern.gameId;
	settings.gameNumber = std::strcmp(pattern.gameId, "maniac") == 0 ? 6 : 14;
	settings.features = std::strcmp(pattern.pattern, "maniacdemo.d64") == 0 ? static_cast<uint32_t>(FeatureDemo) : 0u;
	settings.platform = pattern.platform;
	return std::unique_ptr<BaseScummFile>(new ScummDiskImage(file, secondDiskName(file), settings));
}

// A reader over the index file an image holds, or null when the image
// cannot be opened or has no index.
std::unique_ptr<BaseScummFile> openImageIndex(const Common::String &file, const DetectionFilePattern &pattern) {
	std::unique_ptr<BaseScummFile> reader = makeImageReader(file, pattern);
	if (reader->open(Common::Path(file)) && reader->openSubFile("00.LFL")) {
		debugC(0, Common::kDebugGlobalDetection, "Success");
		return reader;
	}
	debugC(2, Common::kDebugGlobalDetection, "Falling back to disk-based detection");
	return nullptr;
}

// The first node of one directory listing with this name, ignoring case.
const Common::FSNode *findFileInList(const Common::FSList &fslist, const char *name) {
	for (const Common::FSNode &node : fslist) {
		if (node.getName().equalsIgnoreCase(name))
			return &node;
	}
	return nullptr;
}

// Opens a language file from the listing itself or from one of its subdirectories.
bool openLanguageFile(const Common::FSList &fslist, const char *fileName, bool alsoGameDirectories, Common::File &file) {
	if (const Common::FSNode *node = findFileInList(fslist, fileName)) {
		if (file.open(*node))
			return true;
	}
	const char *const subdirectories[] = {"RESOURCE", "DIG", "VIDEO"};
	const int searched = alsoGameDirectories ? 3 : 1;
	for (int i = 0; i < searched; ++i) {
		const Common::FSNode *dir = findFileInList(fslist, subdirectories[i]);
		if (!dir || !dir->isDirectory())
			continue;
		Common::FSList files;
		if (!dir->getChildren(files, Common::FSNode::kListFilesOnly, true))
			continue;
		if (const Common::FSNode *node = findFileInList(files, fileName)) {
			if (file.open(*node))
				return true;
		}
	}
	return false;
}

struct LanguageBySize {
	int64_t size;
	int32_t language;
};

const LanguageBySize digLanguageFiles[] = {
	{180730, Common::kLangChineseTraditional},
	{223107, Common::kLangJapanese},
	{228772, Common::kLangPortugueseBrazil},
	{229884, Common::kLangSpanish},
	{231402, Common::kLangItalian},
	{248627, Common::kLangGerman},
	{257460, Common::kLangFrench},
	{0, Common::UNK_LANG}
};

const LanguageBySize comiLanguageFiles[] = {
	{322602, Common::kLangChineseTraditional},
	{394083, Common::kLangRussian},
	{398613, Common::kLangKorean},
	{439080, Common::kLangEnglish},
	{440586, Common::kLangPortugueseBrazil},
	{443439, Common::kLangItalian},
	{449787, Common::kLangSpanish},
	{454457, Common::kLangRussian},
	{461746, Common::kLangFrench},
	{493252, Common::kLangGerman},
	{0, Common::UNK_LANG}
};

int32_t languageOfSize(const LanguageBySize *table, int64_t size, int32_t defaultLanguage) {
	for (const LanguageBySize *entry = table; entry->size; ++entry) {
		if (entry->size == size)
			return entry->language;
	}
	return defaultLanguage;
}

bool fileIsPresent(const DescMap &fileMap, const char *name) {
	return fileMap.contains(name);
}

// Whether the name is "BASE.EXT", ignoring case. It is compared piece by
// piece: every listed name meets every base and extension, and putting
// each candidate together first would cost more than the comparison.
bool isNamed(const Common::String &name, const char *base, const char *ext) {
	const size_t baseLength = std::strlen(base);
	const char *rest = name.c_str();
	if (tarvex_strnicmp(rest, base, baseLength) != 0 || tarvex_strnicmp(rest + baseLength, ".", 1) != 0)
		return false;
	return Common::equalsIgnoringAsciiCase(rest + baseLength + 1, ext);
}

// A speech bundle of the game ("GAMEID.sou", "monster.sog", ...) beside the data.
bool hasSpeechFile(const Common::FSList &fslist, const char *gameId) {
	const char *const baseNames[] = {gameId, "monster"};
	for (const Common::FSNode &node : fslist) {
		if (node.isDirectory())
			continue;
		const Common::String name = node.getName();
		for (const char *base : baseNames) {
			for (const char *const *ext = speechFileExtensions; *ext; ++ext) {
				if (isNamed(name, base, *ext))
					return true;
			}
		}
	}
	return false;
}

// The index of a version 0 to 3 game: which one it is follows from its
// first bytes and from the room files beside it.
bool testRoomIndex(const GameSettings &game, const DescMap &fileMap, Common::SeekableReadStream &stream) {
	if (game.version > 3)
		return false;

	uint8_t b[6];
	// Too short to be an index file at all.
	if (stream.read(b, sizeof(b)) != sizeof(b))
		return false;

	const bool colour256 = (game.features & FeatureColour256) != 0;
	const bool has58 = fileIsPresent(fileMap, "58.LFL");
	const bool has84 = fileIsPresent(fileMap, "84.LFL");
	const bool has86 = fileIsPresent(fileMap, "86.LFL");
	const bool has98 = fileIsPresent(fileMap, "98.LFL");

	if (b[0] == 0xBC && b[1] == 0xB9)
		return true;

	if ((b[0] == 0xCE && b[1] == 0xF5) || (b[0] == 0xCD && b[1] == 0xFE)) {
		// The version 1 index.
		if (game.version > 1)
			return false;
		if (game.gameNumber == 6)
			return !has58;
		if (game.gameNumber == 14)
			return has58;
		return false;
	}

	if (b[0] == 0xFF && b[1] == 0xFE) {
		// The version 2 index, and the 16-colour version 3 one.
		if ((game.version != 2 && game.version != 3) || colour256)
			return false;
		switch (game.gameNumber) {
		case 3:
			return has98 && has84;
		case 14:
			return has58 && !has84 && !has86 && !has98;
		case 6:
			return !has58 && !has84 && !has86 && !has98;
		case 5:
			return !has98 && (has84 != has86);
		default:
			return false;
		}
	}

	if (b[4] != '0' || b[5] != 'R')
		return true;
	// The 256-colour version 3 index.
	if (game.version != 3 || !colour256)
		return false;
	if (game.gameNumber == 3)
		return !fileIsPresent(fileMap, "05.LFL");
	if (fileIsPresent(fileMap, "93.LFL"))
		return false;
	if (game.gameNumber == 5 && fileIsPresent(fileMap, "48.LFL"))
		return false;
	if (game.gameNumber == 14)
		return !fileIsPresent(fileMap, "60.LFL");
	if (game.gameNumber == 5) {
		if (game.platform == Common::kPlatformPCEngine)
			return true;
		return !has98;
	}
	return true;
}

bool testVersion4Index(const GameSettings &game, const DescMap &fileMap) {
	if (game.version != 4)
		return false;
	const bool has903 = fileIsPresent(fileMap, "903.LFL");
	const bool hasDisk02 = fileIsPresent(fileMap, "DISK02.LEC");
	switch (game.gameNumber) {
	case 11:
		return !has903 && !hasDisk02;
	case 5:
		return has903 && !hasDisk02;
	case 7:
	case 8:
		return true;
	default:
		return false;
	}
}

Common::String suggestedTarget(const DetectionCandidate &candidate) {
	const GameSettings &game = candidate.settingsCopy;
	Common::String target = game.gameId;
	if (game.targetTag)
		target += Common::String("-") + game.targetTag;
	if (game.features & FeatureDemo)
		target += "-demo";
	// "comi" (game 0) was only ever released for one platform.
	if (game.platform != Common::kPlatformDOS && game.platform != Common::kPlatformUnknown && game.gameNumber != 0) {
		if (const char *abbrev = Common::getPlatformAbbrev(game.platform))
			target += Common::String("-") + abbrev;
	}
	if (candidate.language != Common::kLangEnglish && candidate.language != Common::UNK_LANG) {
		if (const char *code = Common::getLanguageCode(candidate.language))
			target += Common::String("-") + code;
	}
	return target;
}

// Keeps the first bytes of an opened file, which the settings rows are
// tested against, and leaves the stream at its start.
void readHead(DetectorDesc &desc, Common::SeekableReadStream &stream) {
	desc.headRead = true;
	desc.opened = true;
	desc.headLength = stream.read(desc.head, DetectorDesc::kHeadBytes);
	stream.seek(0);
}

} // namespace

const char *ScummMetaEngineDetection::getOriginalCopyright() const {
	return "LucasArts SCUMM games (C) LucasArts\nHumongous SCUMM games (C) Humongous Entertainment";
}

PlainGameList ScummMetaEngineDetection::getSupportedGames() const {
	PlainGameList games;
	for (const PlainGameDescriptor *g = _tables.games; g->gameId; ++g)
		games.push_back(*g);
	return games;
}

// The identifiers this module reports and stores come in the digest rows'
// and settings rows' letter case ("PuttTime", "blues123time"); the host's
// look-up ignores case, so they find their entries in the list.
PlainGameDescriptor ScummMetaEngineDetection::findGame(const char *gameId) const {
	return Engines::findGameID(gameId, _tables.games, _tables.obsoleteIds);
}

void ScummMetaEngineDetection::composeFileMap(DescMap &fileMap, const Common::FSList &fslist, int depth) {
	if (depth <= 0 || fslist.empty())
		return;
	for (const Common::FSNode &node : fslist) {
		const Common::String name = node.getName();
		if (!node.isDirectory()) {
			DetectorDesc desc;
			desc.node = node;
			fileMap[name] = desc;
			continue;
		}
		for (const char *const *glob = scummDirectoryGlobs; *glob; ++glob) {
			if (!name.matchString(*glob, true))
				continue;
			Common::FSList children;
			if (node.getChildren(children, Common::FSNode::kListAll, true))
				composeFileMap(fileMap, children, depth - 1);
			break;
		}
	}
}

Common::String ScummMetaEngineDetection::generateFilenameForDetection(const char *pattern, int32_t genMethod, int32_t platform) const {
	switch (genMethod) {
	case NameByDisk:
	case NameByRoom:
		return Common::String::format(pattern, 0);
	case NameByDiskSteam:
	case NameByRoomSteam:
		for (const SteamIndexEntry *entry = _tables.steamEntries; entry->length; ++entry) {
			if (entry->platform == platform && equalsIgnoringCase(entry->pattern, pattern))
				return entry->exeName;
		}
		error("Unable to find Steam executable from detection pattern");
	case NameHeMac:
		return Common::String::format("%s (0)", pattern);
	case NameHeMacBare:
		return Common::String::format("%s 0", pattern);
	case NameHePc:
	case NameHePcAlt:
		return Common::String::format("%s.he0", pattern);
	case NameAsIs:
		return pattern;
	default:
		error("generateFilenameForDetection: Unsupported genMethod");
	}
}

// A broken pattern ends every detection in its error, as it would when
// reached in the walk.
const ScummMetaEngineDetection::PatternNames &ScummMetaEngineDetection::patternNames() const {
	if (_patternNames)
		return *_patternNames;
	auto made = std::make_unique<PatternNames>();
	for (const DetectionFilePattern *pattern = _tables.patterns; pattern->gameId; ++pattern) {
		const uint32_t index = static_cast<uint32_t>(made->names.size());
		made->names.push_back(generateFilenameForDetection(pattern->pattern, pattern->genMethod, pattern->platform));
		made->byName.getOrCreateVal(made->names.back()).push_back(index);
	}
	_patternNames = std::move(made);
	return *_patternNames;
}

const KnownFileDigest *ScummMetaEngineDetection::findKnownDigest(const Common::String &md5) const {
	int low = 0;
	int high = _tables.digestCount;
	while (low < high) {
		const int mid = low + (high - low) / 2;
		const int order = std::strcmp(md5.c_str(), _tables.digests[mid].md5);
		if (order == 0)
			return &_tables.digests[mid];
		if (order < 0)
			high = mid;
		else
			low = mid + 1;
	}
	return nullptr;
}

// The first settings row of the digest's game (or a generic row) whose
// variant fits; the table's order decides which edition a digest gets.
const GameSettings *ScummMetaEngineDetection::findSettingsForDigest(const KnownFileDigest &digest) const {
	for (const GameSettings *g = _tables.settings; g->gameId; ++g) {
		const bool gameFits = g->gameId[0] == '\0' || equalsIgnoringCase(g->gameId, digest.gameId);
		const bool variantFits = !g->variant || equalsIgnoringCase(g->variant, digest.variant);
		if (gameFits && variantFits)
			return g;
	}
	return nullptr;
}

void ScummMetaEngineDetection::digestFile(DetectorDesc &desc, const Common::String &file, const DetectionFilePattern &pattern,
                                          const Common::FSList &fslist, DetectionCandidate &candidate,
                                          DetectionCandidates &results) const {
	// Both hold the stream being hashed; whichever is set is released (and
	// the image directory entry removed) on every way out, errors included.
	std::unique_ptr<ImageDirectoryEntry> imageDirectory;
	std::unique_ptr<BaseScummFile> image;
	std::unique_ptr<Common::SeekableReadStream> plain;
	Common::SeekableReadStream *stream = nullptr;

	if (isImageName(file)) {
		imageDirectory.reset(new ImageDirectoryEntry(desc.node));
		image = openImageIndex(file, pattern);
		stream = image.get();
	} else {
		plain.reset(desc.node.createReadStream());
		stream = plain.get();
		if (plain && !desc.headRead)
			readHead(desc, *plain);
	}
	if (!stream)
		return;

	const Common::String md5 = Common::computeStreamMD5AsString(*stream, kDigestByteLimit);
	if (md5.empty())
		return;
	desc.md5 = md5;
	desc.digestEntry = findKnownDigest(md5);
	if (!desc.digestEntry)
		return;

	const KnownFileDigest &digest = *desc.digestEntry;
	candidate.language = digest.language;
	candidate.extra = digest.extra;

	const GameSettings *settings = findSettingsForDigest(digest);
	if (settings) {
		GameSettings &copy = candidate.settingsCopy;
		copy = *settings;
		// A generic row takes the real identifier.
		copy.gameId = digest.gameId;
		if (digest.platform != Common::kPlatformUnknown)
			copy.platform = digest.platform;
		else if (pattern.platform != Common::kPlatformUnknown)
			copy.platform = pattern.platform;

		// The "00.MAN" index is the first version's demo.
		if (copy.gameNumber == 6 && std::strcmp(pattern.pattern, "%02d.MAN") == 0) {
			copy.features = FeatureDemo;
			candidate.extra = "V1 Demo";
		}

		if (candidate.language == Common::UNK_LANG || candidate.language == Common::kLangEnglish)
			candidate.language = detectGameLanguage(fslist, copy.gameNumber, candidate.language);

		if (copy.platform == Common::kPlatformMacintosh && copy.version > 4 && copy.heVersion == 0 &&
		    std::strstr(pattern.pattern, "Data"))
			copy.features |= FeatureMacContainer;
	}

	debugC(1, Common::kDebugGlobalDetection, "SCUMM detector found matching file '%s' with MD5 %s, size %d\n",
	       file.c_str(), md5.c_str(), static_cast<int>(stream->size()));

	if (settings)
		results.push_back(candidate);
}

void ScummMetaEngineDetection::matchByPattern(DetectorDesc &desc, const Common::String &file,
                                              const DetectionFilePattern &pattern, const Common::FSList &fslist,
                                              const DescMap &fileMap, DetectionCandidate &candidate,
                                              DetectionCandidates &results) const {
	for (const GameSettings *g = _tables.settings; g->gameId; ++g) {
		// Generic rows carry defaults; only digests lead to them.
		if (g->gameId[0] == '\0' || !equalsIgnoringCase(g->gameId, pattern.gameId))
			continue;

		candidate.settingsCopy = *g;
		candidate.extra = g->variant;
		if (pattern.platform != Common::kPlatformUnknown)
			candidate.settingsCopy.platform = pattern.platform;

		if (pattern.variant) {
			// A pattern of one variant only ever stands for that variant's
			// row; a row without a variant is not that row.
			if (equalsIgnoringCase(g->variant, pattern.variant)) {
				results.push_back(candidate);
				return;
			}
			continue;
		}

		candidate.language = detectGameLanguage(fslist, g->gameNumber, Common::UNK_LANG);

		if ((g->gameNumber == 9 || g->gameNumber == 10) && g->platform != Common::kPlatformFMTowns &&
		    hasSpeechFile(fslist, g->gameId) && candidate.settingsCopy.guiOptions &&
		    std::strchr(candidate.settingsCopy.guiOptions, Common::kGuiCodeNoSpeech))
			candidate.settingsCopy.guiOptions = "";

		if (!desc.headRead) {
			Common::File f;
			if (f.open(desc.node))
				readHead(desc, f);
			desc.headRead = true;
		}
		if (!desc.opened) {
			warning("SCUMM testGame: failed to open '%s' for read access", desc.node.getPath().toString().c_str());
			continue;
		}
		Common::MemoryReadStream head(desc.head, desc.headLength);
		if (testGame(*g, fileMap, file, head))
			results.push_back(candidate);
	}
}

bool ScummMetaEngineDetection::testGame(const GameSettings &game, const DescMap &fileMap, const Common::String &file,
                                        Common::SeekableReadStream &stream) {
	if (file == "maniac1.d64" || file == "maniac1.dsk" || file == "zak1.d64")
		return true;
	if (file == "00.LFL")
		return testRoomIndex(game, fileMap, stream);
	if (file == "000.LFL")
		return testVersion4Index(game, fileMap);
	return game.version > 4;
}

int32_t ScummMetaEngineDetection::detectGameLanguage(const Common::FSList &fslist, uint8_t gameNumber, int32_t defaultLanguage) {
	if (findFileInList(fslist, "chinese_gb16x12.fnt")) {
		debugC(0, Common::kDebugGlobalDetection, "Chinese detected");
		return Common::kLangChineseSimplified;
	}
	if (gameNumber > 1) {
		if (findFileInList(fslist, "korean.trs")) {
			debugC(0, Common::kDebugGlobalDetection, "Korean fan translation detected");
			return Common::kLangKorean;
		}
		return defaultLanguage;
	}

	const bool isDig = gameNumber == 1;
	Common::File languageFile;
	if (!openLanguageFile(fslist, isDig ? "LANGUAGE.BND" : "LANGUAGE.TAB", isDig, languageFile))
		return defaultLanguage;
	return languageOfSize(isDig ? digLanguageFiles : comiLanguageFiles, languageFile.size(), defaultLanguage);
}

void ScummMetaEngineDetection::detectCandidates(const Common::FSList &fslist, DetectionCandidates &results) const {
	DescMap fileMap;
	composeFileMap(fileMap, fslist, 3);

	// The patterns naming a file of the map, in table order: one look-up per
	// file rather than one per pattern.
	const PatternNames &names = patternNames();
	std::vector<uint32_t> present;
	for (const auto &entry : fileMap) {
		const auto it = names.byName.find(entry._key);
		if (it != names.byName.end())
			present.insert(present.end(), it->_value.begin(), it->_value.end());
	}
	std::sort(present.begin(), present.end());

	for (uint32_t index : present) {
		const DetectionFilePattern *pattern = &_tables.patterns[index];
		const Common::String &file = names.names[index];
		DetectorDesc &desc = fileMap[file];

		DetectionCandidate candidate;
		candidate.language = pattern->language;

		// A stored digest is final: the file is not read again, and a known
		// one decides without heuristics under every later pattern too.
		if (desc.md5.empty())
			digestFile(desc, file, *pattern, fslist, candidate, results);
		if (desc.digestEntry)
			continue;
		if (pattern->genMethod == NameByDiskSteam || pattern->genMethod == NameByRoomSteam)
			continue;
		matchByPattern(desc, file, *pattern, fslist, fileMap, candidate, results);
	}
}

DetectedGame ScummMetaEngineDetection::toDetectedGame(const DetectionCandidate &candidate) const {
	const GameSettings &game = candidate.settingsCopy;
	// The settings rows may spell the identifier otherwise ("PuttTime").
	const PlainGameDescriptor *title = findPlainGameDescriptor(game.gameId, _tables.games);
	TARVEX_ASSERT(title);

	DetectedGame detected(getEngineId(), game.gameId, title->description, candidate.language, game.platform,
	                      candidate.extra ? candidate.extra : "", false);
	detected.preferredTarget = suggestedTarget(candidate);
	detected.setGUIOptions(Common::String(game.guiOptions) + MidiDriver::musicType2GUIO(game.musicFlags));
	detected.appendGUIOptions(Common::getGameGUIOptionsDescriptionLanguage(candidate.language));
	return detected;
}

DetectedGames ScummMetaEngineDetection::detectGames(const Common::FSList &fslist) const {
	DetectionCandidates candidates;
	detectCandidates(fslist, candidates);

	DetectedGames games;
	for (const DetectionCandidate &candidate : candidates)
		games.push_back(toDetectedGame(candidate));
	return games;
}

const ExtraOptionList ScummMetaEngineDetection::getExtraGuiOptions(const Common::String &target) const {
	const Common::String guiOptions = Common::parseGameGUIOptions(ConfMan.get("guioptions", target));
	const Common::String gameid = ConfMan.get("gameid", target);
	const Common::String extra = ConfMan.get("extra", target);
	const Common::Platform platform = Common::parsePlatform(ConfMan.get("platform", target));
	const bool any = target.empty();

	ExtraOptionList options;
	if (any || gameid == "comi")
		options.push_back(showObjectLineOption);
	if (any || platform == Common::kPlatformNES)
		options.push_back(nesClassicPaletteOption);
	if (any || platform == Common::kPlatformFMTowns)
		options.push_back(smoothScrollOption);
	if ((any || platform == Common::kPlatformFMTowns) && Common::checkGameGUIOption(GUIO_GAMEOPTION1, guiOptions))
		options.push_back(trimFmTownsOption);
	if (any || (gameid == "loom" && platform == Common::kPlatformMacintosh && extra != "Steam"))
		options.push_back(macV3LowQualityMusicOption);
	if (any || (gameid == "indy3" && platform == Common::kPlatformMacintosh && extra != "Steam"))
		options.push_back(macV3CorrectFontSpacingOption);
	return options;
}

REGISTER_DETECTION_MODULE(SCUMM, ScummMetaEngineDetection)
