/*
 * Answers the host's questions about interactive-fiction games by asking a fixed array of systems,
 * each reduced to a SubSystem of function pointers. For detection, StoryListing takes the
 * directory apart once and its router marks each file with the bits of the systems that read its
 * extension. A system's bit is its index in kModuleOrder, so the router and the detection loop
 * must use the same order. Table-driven systems share detectStoryFiles, which examines a file and
 * then searches the system's digest table; the others bring their own detectGames. Records from
 * all of them are appended to one array.
 */
#include "engines/glk/detection.h"

#include "base/detection/detection-export.h"
#include "common/file.h"
#include "common/file-digests.h"
#include "common/gui-options.h"
#include "common/memstream.h"
#include "common/textconsole.h"
#include "engines/glk/blorb.h"

#include "engines/glk/adrift/detection.h"
#include "engines/glk/advsys/detection.h"
#include "engines/glk/agt/detection.h"
#include "engines/glk/alan2/detection.h"
#include "engines/glk/alan3/detection.h"
#include "engines/glk/archetype/detection.h"
#include "engines/glk/comprehend/detection.h"
#include "engines/glk/glulx/detection.h"
#include "engines/glk/hugo/detection.h"
#include "engines/glk/jacl/detection.h"
#include "engines/glk/level9/detection.h"
#include "engines/glk/magnetic/detection.h"
#include "engines/glk/quest/detection.h"
#include "engines/glk/scott/detection.h"
#include "engines/glk/zcode/detection.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace Glk {

Common::String getGlkGUIOptions() {
	// The closing 0 ends the C string that the String constructor reads.
	const char codes[] = {Common::kGuiCodeNoSpeech, Common::kGuiCode02, Common::kGuiCode01, 0};
	return Common::String(codes);
}

GlkDetectedGame::GlkDetectedGame(const char *gameId, const char *description, const Common::String &fileName,
                                 GameSupportLevel supportLevel)
	: DetectedGame("glk", gameId, description, Common::kLangEnglish, Common::kPlatformUnknown) {
	setCommonFields(fileName, supportLevel);
}

// A null extra, as a table row may have, becomes an empty string.
GlkDetectedGame::GlkDetectedGame(const char *gameId, const char *description, const char *extra,
                                 const Common::String &fileName, int32_t language, GameSupportLevel supportLevel)
	: DetectedGame("glk", gameId, description, language, Common::kPlatformUnknown, extra ? extra : "") {
	setCommonFields(fileName, supportLevel);
}

GlkDetectedGame::GlkDetectedGame(const char *gameId, const char *description, const Common::String &fileName,
                                 int32_t language, GameSupportLevel supportLevel)
	: DetectedGame("glk", gameId, description, language, Common::kPlatformUnknown) {
	setCommonFields(fileName, supportLevel);
}

GlkDetectedGame::GlkDetectedGame(const char *gameId, const char *description, const Common::String &fileName,
                                 const Common::String &md5, uint32_t fileSize, GameSupportLevel supportLevel)
	: DetectedGame("glk", gameId, description, Common::UNK_LANG, Common::kPlatformUnknown) {
	setCommonFields(fileName, supportLevel);
	hasUnknownFiles = true;
	canBeAdded = true;
	FileProperties properties;
	properties.size = int64_t(fileSize);
	properties.md5 = md5;
	// Reads properties.size, so the size has to be set before this line.
	properties.md5Bytes = Common::digestedBytes(kStoryDigestBytes, properties.size);
	matchedFiles[fileName] = properties;
}

void GlkDetectedGame::setCommonFields(const Common::String &fileName, GameSupportLevel level) {
	setGUIOptions(getGlkGUIOptions());
	gameSupportLevel = level;
	addExtraEntry("filename", fileName);
}

// Unlike setCommonFields, this leaves gameSupportLevel as the DetectedGame constructor set it.
DetectedGame makePlainRecord(const char *gameId, const char *description, const char *extra, int32_t language,
                             const Common::String &fileName) {
	DetectedGame game("glk", gameId, description, language, Common::kPlatformUnknown, extra ? extra : "");
	game.addExtraEntry("filename", fileName);
	return game;
}

// A null list gives null, but gameId must not be null because it goes straight to strcmp.
const char *findTitle(const PlainGameDescriptor *list, const char *gameId) {
	for (const PlainGameDescriptor *entry = list; entry && entry->gameId; ++entry)
		if (!std::strcmp(entry->gameId, gameId))
			return entry->description;
	return nullptr;
}

// Accepts a null gameId and a null second list: either one ends the inner loop at once. A hit
// always has options 0 and kStableGame, so a system with other values changes them afterwards, as
// Comprehend's findGame does.
GlkGameDescriptor findInLists(const char *gameId, const PlainGameDescriptor *first, const PlainGameDescriptor *second) {
	for (const PlainGameDescriptor *list : {first, second})
		for (const PlainGameDescriptor *entry = list; gameId && entry && entry->gameId; ++entry)
			if (!std::strcmp(entry->gameId, gameId))
				return GlkGameDescriptor{entry->gameId, entry->description, 0, kStableGame};
	return GlkGameDescriptor{nullptr, nullptr, 0, kStableGame};
}

void appendGames(PlainGameList &games, const PlainGameDescriptor *list) {
	for (const PlainGameDescriptor *entry = list; entry->gameId; ++entry)
		games.push_back(*entry);
}

// GameIdMap ignores case, so two identifiers that differ only in case clash as well, and so does
// one repeated within a single list.
void addClashId(GameIdMap &ids, const char *gameId) {
	if (ids.contains(gameId))
		error("Duplicate game Id found - %s", gameId);
	ids[gameId] = Common::String();
}

void addClashIds(GameIdMap &ids, const PlainGameDescriptor *list) {
	for (const PlainGameDescriptor *entry = list; entry->gameId; ++entry)
		addClashId(ids, entry->gameId);
}

bool hasExtension(const Common::String &name, const char *const *extensions, bool caseSensitive) {
	for (const char *const *extension = extensions; *extension; ++extension)
		if (caseSensitive ? name.hasSuffix(*extension) : name.hasSuffixIgnoreCase(*extension))
			return true;
	return false;
}

namespace {

// The part of a case-folded name after its last dot; empty for none.
Common::String extensionOf(const Common::String &foldedName) {
	// "story.tar.gz" gives "gz", and "g0" gives an empty string.
	const size_t dot = foldedName.findLastOf('.');
	return dot == Common::String::npos ? Common::String() : foldedName.substr(dot + 1);
}

// A system's extensions and the Blorb ones, each once, folded and without
// their dots.
void addRoutes(Common::HashMap<Common::String, uint32_t> &routes, const char *const *extensions, uint32_t bit) {
	// Systems sharing an extension add up their bits: those at index 0 and 2 give 1 | 4 = 5. This
	// relies on a new key's value starting at 0. Extensions are cut by the same extensionOf as
	// file names, so both sides of the lookup have the same form.
	for (const char *const *extension = extensions; extension && *extension; ++extension)
		routes[extensionOf(Common::String(*extension).lowercased())] |= bit;
}

} // namespace

ExtensionRouter::ExtensionRouter(const std::vector<StoryNames> &systems) {
	// Each system needs its own bit of a uint32_t, and shifting by 32 or more would be undefined.
	// Index 6, for example, gets bit 64.
	TARVEX_ASSERT(systems.size() <= 32);
	for (size_t i = 0; i < systems.size(); ++i) {
		const uint32_t bit = uint32_t(1) << i;
		addRoutes(_routes, systems[i].extensions, bit);
		if (systems[i].blorbs)
			addRoutes(_routes, Blorb::blorbExtensions(), bit);
	}
}

// Uses find rather than the index operator, which could add a key. An extension no system reads
// gives 0; its file still stays in the listing, where a system that goes by whole names can find
// it.
uint32_t ExtensionRouter::routesOf(const Common::String &extension) const {
	const auto found = _routes.find(extension);
	return found == _routes.end() ? 0 : found->_value;
}

StoryListing::StoryListing(const Common::FSList &files, const ExtensionRouter &router) {
	_files.reserve(files.size());
	for (const Common::FSNode &node : files) {
		if (node.isDirectory())
			continue;
		ListedFile file;
		// Points into the caller's list, so that list must outlive this listing. The loop variable
		// must remain a reference, or this would point to a copy that dies with each pass.
		file.node = &node;
		file.name = node.getName();
		file.foldedName = file.name.lowercased();
		file.extension = extensionOf(file.foldedName);
		file.routes = router.routesOf(file.extension);
		file.blorbName = file.routes && Blorb::isBlorbExtension(file.extension);
		_files.push_back(std::move(file));
	}
}

StoryNames namesOf(const StoryFileFilter &filter) {
	return StoryNames{filter.extensions, filter.blorbType != 0};
}

bool hasSignature(Common::SeekableReadStream &file, const char *signature, uint32_t length) {
	uint8_t bytes[16];
	// A signature of more than 16 bytes counts as no match instead of overrunning the buffer. The
	// read moves the stream, so a caller that wants to test again from the same place must seek
	// back.
	if (length > sizeof(bytes) || file.read(bytes, length) != length)
		return false;
	return !std::memcmp(bytes, signature, length);
}

bool isBlorbFile(const Common::FSNode &node, const std::vector<uint8_t> &head, uint32_t type) {
	if (!Blorb::startsAsBlorb(head.data(), head.size()))
		return false;
	// The leading bytes only show that the file starts as a Blorb; its type is found by reading
	// the file itself, hence this second opening.
	Common::File file;
	return file.open(node) && Blorb::isBlorb(file, type);
}

bool storyDigest(const Common::FSNode &node, Common::String &md5, uint32_t &size) {
	int64_t fileSize = 0;
	if (!Common::computeFileDigest(node, kStoryDigestBytes, fileSize, md5))
		return false;
	size = uint32_t(fileSize);
	return true;
}

// The tests run from cheap to costly: name, leading bytes, header, digest, Blorb index. On false,
// story may be partly filled and must not be used.
bool examineStoryFile(const ListedFile &file, const StoryFileFilter &filter, StoryFile &story) {
	// The router folds case; a case-sensitive system wants its own spelling.
	if (filter.caseSensitive && !hasExtension(file.name, filter.extensions, true) && !(filter.blorbType && file.blorbName))
		return false;
	std::vector<uint8_t> head;
	int64_t size = 0;
	if (!Common::readLeadingBytes(*file.node, kStoryDigestBytes, head, size))
		return false;
	if (filter.headerTest) {
		Common::MemoryReadStream header(head.data(), uint32_t(head.size()));
		if (!filter.headerTest(header))
			return false;
	}
	story.name = file.name;
	story.extension = file.extension;
	if (!storyDigest(*file.node, story.md5, story.size))
		return false;
	// Cleared first so that a short file leaves zeros: with 4 bytes copied, the other 12 stay 0.
	std::memset(story.head, 0, sizeof(story.head));
	// An empty file has no bytes to copy, and memcpy may not be handed its null data.
	if (!head.empty())
		std::memcpy(story.head, head.data(), std::min(head.size(), sizeof(story.head)));

	// The content decides, so a file with one of the system's own extensions can also turn out to
	// be a Blorb.
	story.blorb = filter.blorbType && isBlorbFile(*file.node, head, filter.blorbType);
	// Refuses just one case: the system reads Blorbs and the name claims one, but the content is
	// not a Blorb of the wanted type. A non-Blorb name passes with blorb false, and a filter with
	// blorbType 0 refuses nothing here.
	return story.blorb || !filter.blorbType || !file.blorbName;
}

// Row order matters under kMatchEither. For a file of size 1000 and digest D, a row with size 1000
// and another digest wins over a later row with size 2000 and digest D. A row with a null md5 can
// match by size alone, and so never under kMatchBoth.
const GlkDigestEntry *findDigestRow(const GlkDigestEntry *table, const StoryFile &story, DigestMatch match) {
	for (const GlkDigestEntry *row = table; row->gameId; ++row) {
		const bool sameDigest = row->md5 && story.md5 == row->md5;
		const bool sameSize = row->fileSize == story.size;
		if (match == kMatchBoth ? (sameDigest && sameSize) : (sameSize || sameDigest))
			return row;
	}
	return nullptr;
}

DetectedGame knownGameRecord(const DigestSystem &system, const GlkDigestEntry &row, const Common::String &fileName) {
	const char *title = system.findGame(row.gameId).description;
	if (!title)
		title = row.gameId;
	switch (system.known) {
	case kKnownTitled:
		// Returning this as a DetectedGame loses nothing, because GlkDetectedGame adds
		// constructors and methods but no fields.
		return GlkDetectedGame(row.gameId, title, fileName, kStableGame);
	case kKnownVariant:
		return GlkDetectedGame(row.gameId, title, row.extra, fileName, row.language, kStableGame);
	case kKnownPlain:
		break;
	}
	return makePlainRecord(row.gameId, title, row.extra, row.language, fileName);
}

bool detectStoryFiles(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games,
                      const DigestSystem &system) {
	for (const ListedFile &file : files.files()) {
		StoryFile story;
		// The route is tested first, so a file meant for other systems is not opened here.
		if (!(file.routes & route) || !examineStoryFile(file, system.filter, story))
			continue;
		// A table hit is reported without asking reportsUnknown; that rule only sees files that no
		// row matches.
		if (const GlkDigestEntry *row = findDigestRow(system.digests, story, system.match))
			games.push_back(knownGameRecord(system, *row, story.name));
		else if (!system.reportsUnknown || system.reportsUnknown(story))
			games.push_back(GlkDetectedGame(system.unknownGame->gameId, system.unknownGame->description, story.name,
			                                story.md5, story.size, kStableGame));
	}
	return !games.empty();
}

bool detectStoryFiles(const Common::FSList &files, Common::Array<DetectedGame> &games, const DigestSystem &system) {
	// The router knows a single system, at index 0, so its bit is 1 << 0 = 1, the route passed
	// below.
	const StoryListing listing(files, ExtensionRouter({namesOf(system.filter)}));
	return detectStoryFiles(listing, 1, games, system);
}

namespace {

// The operations of one consulted system.
struct SubSystem {
	void (*getSupportedGames)(PlainGameList &games);
	GlkGameDescriptor (*findGame)(const char *gameId);
	void (*detectClashes)(GameIdMap &ids);
	// The names it reads, and its detection over its files of a listing.
	StoryNames (*storyNames)();
	// The module loop ignores the bool result, since it tells of the shared array and not of this
	// system alone.
	ListedDetection detectGames;
};

// A system with a detection of its own.
template<class System>
constexpr SubSystem subSystem() {
	// The field types choose among overloads: of Comprehend's four detectGames, ListedDetection
	// fits only the one with a listing and a route. A system used here needs a static method with
	// exactly that signature.
	return SubSystem{&System::getSupportedGames, &System::findGame, &System::detectClashes, &System::storyNames,
	                 &System::detectGames};
}

// A system that is the skeleton with its rules.
template<class System>
constexpr SubSystem digestSubSystem() {
	// The lambdas capture nothing, so they convert to plain function pointers. They call
	// detectionRules when they run and not while the array is built, which lets kModuleOrder be
	// constexpr.
	return SubSystem{
		&System::getSupportedGames, &System::findGame, &System::detectClashes,
		[] { return namesOf(System::detectionRules().filter); },
		[](const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games) {
			return detectStoryFiles(files, route, games, System::detectionRules());
		}};
}

// The order in which the module asks its systems.
constexpr std::array kModuleOrder = {
	digestSubSystem<Adrift::AdriftMetaEngine>(),
	digestSubSystem<AdvSys::AdvSysMetaEngine>(),
	digestSubSystem<AGT::AGTMetaEngine>(),
	digestSubSystem<Alan2::Alan2MetaEngine>(),
	digestSubSystem<Alan3::Alan3MetaEngine>(),
	digestSubSystem<Archetype::ArchetypeMetaEngine>(),
	subSystem<Comprehend::ComprehendMetaEngine>(),
	digestSubSystem<Glulx::GlulxMetaEngine>(),
	digestSubSystem<Hugo::HugoMetaEngine>(),
	digestSubSystem<JACL::JACLMetaEngine>(),
	subSystem<Level9::Level9MetaEngine>(),
	digestSubSystem<Magnetic::MagneticMetaEngine>(),
	digestSubSystem<Quest::QuestMetaEngine>(),
	digestSubSystem<Scott::ScottMetaEngine>(),
	subSystem<ZCode::ZCodeMetaEngine>(),
};

// Recognises a system by the address of its findGame. The system must be in the array: otherwise
// this returns end(), which the swap below would dereference.
template<class System>
auto positionOf(std::array<SubSystem, kModuleOrder.size()> &order) {
	return std::find_if(order.begin(), order.end(),
	                    [](const SubSystem &system) { return system.findGame == &System::findGame; });
}

// findGame asks Alan2 before AGT, the one exception to the module order
// that the module has always made. It changes no answer while every
// identifier belongs to one system, which detectClashes checks; it would
// only decide which of two systems listing one identifier answers.
const std::array<SubSystem, kModuleOrder.size()> kFindOrder = [] {
	// Works on a copy, because the indices of kModuleOrder are also the route bits and must not
	// move. After the swap Alan2 stands at index 2 and AGT at index 3.
	auto order = kModuleOrder;
	std::iter_swap(positionOf<AGT::AGTMetaEngine>(order), positionOf<Alan2::Alan2MetaEngine>(order));
	return order;
}();

// The ids are separate powers of two, so they can be combined in one mask; the row with null names
// ends the list.
const DebugChannelInfo kDebugChannels[] = {
	{1, "core", "Core engine debug level"},
	{2, "scripts", "Game scripts"},
	{4, "graphics", "Graphics handling"},
	{8, "sound", "Sound and Music handling"},
	{16, "speech", "Text to Speech handling"},
	{0, nullptr, nullptr},
};

} // namespace

} // namespace Glk

const char *GlkMetaEngineDetection::getOriginalCopyright() const {
	return "Infocom games (C) Infocom, Magnetic Scrolls games (C) Magnetic Scrolls";
}

PlainGameList GlkMetaEngineDetection::getSupportedGames() const {
	PlainGameList games;
	for (const Glk::SubSystem &system : Glk::kModuleOrder)
		system.getSupportedGames(games);
	return games;
}

namespace {

// The first system to return a description wins, and the later ones are not asked.
PlainGameDescriptor findInSystems(const char *gameId) {
	for (const Glk::SubSystem &system : Glk::kFindOrder) {
		const Glk::GlkGameDescriptor game = system.findGame(gameId);
		if (game.description)
			return PlainGameDescriptor::of(game.gameId, game.description);
	}
	return PlainGameDescriptor::empty();
}

} // namespace

PlainGameDescriptor GlkMetaEngineDetection::findGame(const char *gameId) const {
	const PlainGameDescriptor found = findInSystems(gameId);
	// A null gameId must stop here, since the strcmp below cannot take it.
	if (found.gameId || !gameId)
		return found;
	// The systems compare identifiers exactly, but a user or an old settings
	// file may spell one in another case: ask again in the listed spelling.
	PlainGameList games = getSupportedGames();
	// The collected list has no end mark, and the search needs one to stop at. It also makes
	// games[0] valid if the list were empty.
	games.push_back(PlainGameDescriptor::empty());
	const PlainGameDescriptor *listed = findPlainGameDescriptor(gameId, &games[0]);
	// If the listed spelling is the one given, the exact search has already failed on it and a
	// second pass could not help. With "TALISMAN" the listed "talisman" differs, so it is searched
	// again.
	if (!listed || std::strcmp(listed->gameId, gameId) == 0)
		return PlainGameDescriptor::empty();
	return findInSystems(listed->gameId);
}

namespace {

// The module's systems' names, routed to their bits in module order.
const Glk::ExtensionRouter &moduleRouter() {
	// Built once, on first use, and kept for later detections. Names are pushed in kModuleOrder,
	// which ties each system's bit to its index there.
	static const Glk::ExtensionRouter router = [] {
		std::vector<Glk::StoryNames> names;
		for (const Glk::SubSystem &system : Glk::kModuleOrder)
			names.push_back(system.storyNames());
		return Glk::ExtensionRouter(names);
	}();
	return router;
}

} // namespace

DetectedGames GlkMetaEngineDetection::detectGames(const Common::FSList &fslist) const {
	const Glk::StoryListing listing(fslist, moduleRouter());
	DetectedGames games;
	// The bit passed must be the one the router gave the same system: Glulx, at index 7, gets 128
	// in both places. The listing points into fslist, which outlives this call's use of it.
	for (size_t i = 0; i < Glk::kModuleOrder.size(); ++i)
		Glk::kModuleOrder[i].detectGames(listing, uint32_t(1) << i, games);
	return games;
}

const DebugChannelInfo *GlkMetaEngineDetection::getDebugChannels() const {
	return Glk::kDebugChannels;
}

void GlkMetaEngineDetection::detectClashes() const {
	// One map is shared by all the systems, which is what lets an identifier listed by two of them
	// be noticed.
	Glk::GameIdMap ids;
	for (const Glk::SubSystem &system : Glk::kModuleOrder)
		system.detectClashes(ids);
}

REGISTER_DETECTION_MODULE(GLK, GlkMetaEngineDetection)
