/*
 * Turns copies of games into rows that a user could add to an engine's table, each with the reason
 * it cannot be used, if there is one. There are two ways in: rowReportsOf walks a finished scan
 * and keeps the copies whose match left something unknown, while describedCopyReport starts from a
 * description and hashes the files itself. Both borrow the engine's own fields from a compiled row
 * and then have the finished row checked. Nothing is kept between calls.
 */
#include "scan/row-reports.h"

#include "common/archive-volume.h"
#include "common/file-digests.h"
#include "common/gui-options.h"
#include "engines/advancedDetector.h"
#include "engines/row-source.h"

#include <algorithm>
#include <map>

namespace Scan {

namespace {

// Rows hold their texts as C strings that may be null, and building or comparing a string from
// null is undefined, so such fields pass through here first.
const char *orEmpty(const char *text) {
	return text ? text : "";
}

// Every row the matcher walks for the module: compiled, then added by users.
template <typename Visit>
void forEachRow(const AdvancedMetaEngineDetection &matcher, Visit visit) {
	// Compiled rows come first, so a visitor that keeps its first match, as templateRowOf does,
	// prefers them to added ones.
	for (const ADGameDescription *row = matcher.firstRow(); row; row = matcher.nextRow(row))
		visit(*row);
	for (const ADGameDescription *row : extraRowsOf(matcher.getEngineId()))
		visit(*row);
}

// Whether a row names exactly the copy's files, with their digests and sizes.
bool rowNamesCopy(const ADGameDescription &row, const DetectedGame &game) {
	// Equal counts plus every row file being found rule out a partial match: a row of 2 files does
	// not name a copy with 3 matched files. A row without files is refused, since the loop below
	// would accept it unchecked.
	const size_t count = static_cast<size_t>(rowFileCount(row));
	if (game.gameId != orEmpty(row.gameId) || count == 0 || count != game.matchedFiles.size())
		return false;
	for (size_t i = 0; i < count; ++i) {
		const ADFileEntry &entry = row.files[i];
		const auto found = game.matchedFiles.find(entry.fileName);
		if (found == game.matchedFiles.end())
			return false;
		// A null digest or a size of -1 in a row sets no condition, so only the values the row
		// gives are compared.
		if (entry.md5 && !found->_value.md5.equalsIgnoreCase(entry.md5))
			return false;
		if (entry.fileSize != -1 && entry.fileSize != found->_value.size)
			return false;
	}
	return true;
}

bool isKnownCopy(const AdvancedMetaEngineDetection &matcher, const DetectedGame &game) {
	bool known = false;
	// The walk cannot stop early; once `known` is set, the short circuit merely spares the
	// remaining comparisons.
	forEachRow(matcher, [&](const ADGameDescription &row) { known = known || rowNamesCopy(row, game); });
	return known;
}

// The row the copy was shown as: same game, language, platform and variant
// text (which a title-bearing row moved into the description).
bool rowDescribesGame(const ADGameDescription &row, const DetectedGame &game) {
	if (game.gameId != orEmpty(row.gameId) || row.language != game.language || row.platform != game.platform)
		return false;
	// With an extra of "Gold" and the title flag, the copy must have an empty extra and the
	// description "Gold". A flagged row whose extra is null or empty falls through to the plain
	// comparison.
	if ((row.flags & kGameFlagExtraIsTitle) && row.extra && row.extra[0])
		return game.extra.empty() && game.description == row.extra;
	return game.extra == orEmpty(row.extra);
}

// The first row that describes the game, or null. The visitor takes rows by reference, so the
// pointer is to the matcher's row itself and not to a copy.
const ADGameDescription *templateRowOf(const AdvancedMetaEngineDetection &matcher, const DetectedGame &game) {
	const ADGameDescription *found = nullptr;
	forEachRow(matcher, [&](const ADGameDescription &row) {
		if (!found && rowDescribesGame(row, game))
			found = &row;
	});
	return found;
}

// The compiled row nearest a copy of `gameId`: the one it was shown as when
// there is one (`game`), else the first of that game. Only compiled rows
// hold the engine's own fields for certain.
const ADGameDescription *compiledRowOf(const AdvancedMetaEngineDetection &matcher, const std::string &gameId,
                                       const DetectedGame *game) {
	const ADGameDescription *first = nullptr;
	for (const ADGameDescription *row = matcher.firstRow(); row; row = matcher.nextRow(row)) {
		if (game && rowDescribesGame(*row, *game))
			return row;
		// Only a fallback: the walk goes on, because a later row that describes the game still
		// wins over the first one with the same id.
		if (!first && Common::String(orEmpty(row->gameId)).equalsIgnoreCase(gameId.c_str()))
			first = row;
	}
	return first;
}

// Gives the row the engine words and file types of `model`; the reason the
// row cannot be used when the engine has words and no model gives them.
std::string fillEngineFields(const AdvancedMetaEngineDetection &matcher, const ADGameDescription *model, UserRow &row) {
	const ADEngineField *fields = matcher.getEngineFields();
	// Without a model an engine that has no words of its own loses nothing, so the row stands as
	// it is and the file types keep their defaults.
	if (!model) {
		if (engineFieldCount(fields) == 0)
			return std::string();
		return std::string(orEmpty(matcher.getEngineId())) + " rows need engineWords [" + engineFieldNames(fields) +
		       "]: no compiled row of '" + row.gameId + "' gives them; add them to the row by hand";
	}
	if (engineFieldCount(fields) > 0)
		row.engineWords = readEngineWords(fields, *model);
	// File types are carried over by name, ignoring case. A file the model does not name keeps the
	// type it had.
	for (UserRowFile &file : row.files) {
		for (int i = 0, count = rowFileCount(*model); i < count; ++i) {
			if (Common::String(model->files[i].fileName).equalsIgnoreCase(file.name.c_str()))
				file.fileType = model->files[i].fileType;
		}
	}
	return std::string();
}

// The copy's codes less those every row of the engine gets anyway.
std::string ownGuiOptions(const AdvancedMetaEngineDetection &matcher, const DetectedGame &game) {
	// Each option is a single character, so the difference is taken per character: with "ab"
	// implied, "abc" leaves "c".
	const Common::String implied = matcher.getDefaultGuiOptions() + Common::getGameGUIOptionsDescriptionLanguage(game.language);
	std::string own;
	for (char code : game.guiOptions) {
		if (!implied.contains(code))
			own += code;
	}
	return own;
}

// Builds the row from what detection found. A null module, or one that is no
// AdvancedMetaEngineDetection, gives a null matcher; the row then rests on the game alone and
// `missing` is left untouched.
UserRow rowFor(const MetaEngineDetection *module, const DetectedGame &game, std::string &missing) {
	UserRow row;
	row.gameId = game.gameId.std();
	row.extra = game.extra.std();
	row.language = game.language;
	row.platform = game.platform;
	const auto *matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(module);
	const ADGameDescription *model = matcher ? templateRowOf(*matcher, game) : nullptr;
	if (model) {
		// The model's extra replaces the game's, which is empty when the row's extra was shown as
		// the title; the flags copied next keep that meaning.
		row.extra = orEmpty(model->extra);
		row.flags = model->flags;
		row.guiOptions = orEmpty(model->guiOptions);
	} else {
		if (game.unsupported)
			row.flags |= kGameFlagUnsupported;
		if (game.gameSupportLevel == kWarningGame)
			row.flags |= kGameFlagWarning;
		row.guiOptions = matcher ? ownGuiOptions(*matcher, game) : game.guiOptions.std();
	}
	std::vector<UserRowFile> files;
	for (const auto &found : game.matchedFiles) {
		// An MD5 digest is 32 hex digits; a file with anything else has no full digest and is left
		// out of the row.
		if (found._value.md5.size() == 32)
			files.push_back(UserRowFile{found._key.std(), found._value.md5.std(), found._value.size});
	}
	// Sorting by name makes the result independent of the map's order, and has to precede the cut
	// so that the same files survive it each time.
	std::sort(files.begin(), files.end(), [](const UserRowFile &a, const UserRowFile &b) { return a.name < b.name; });
	if (files.size() > kADMaxRowFiles)
		files.resize(kADMaxRowFiles);
	row.files = files;
	// The model above may be a row added by a user, so the engine's fields are looked up again
	// among compiled rows only.
	if (matcher)
		missing = fillEngineFields(*matcher, compiledRowOf(*matcher, row.gameId, &game), row);
	return row;
}

// Why the row cannot be used, or "". The reference cast throws for a module of another type, so it
// is reached only once userRowsRefusal has raised no objection.
std::string problemOf(const MetaEngineDetection *module, const UserRow &row) {
	if (!module)
		return "no such engine";
	std::string problem = userRowsRefusal(*module);
	if (problem.empty())
		problem = userRowProblem(dynamic_cast<const AdvancedMetaEngineDetection &>(*module), row);
	return problem;
}

// Whether the copy would gain from a new row. Without matched files there is nothing a row could
// name, whatever the kind of match.
bool worthReporting(const MetaEngineDetection *module, const DetectedGame &game) {
	if (game.matchedFiles.empty())
		return false;
	switch (game.matchKind) {
	case MatchKind::kExact:
	case MatchKind::kRowsFile:
		return false;
	case MatchKind::kUnknownVariant:
	case MatchKind::kFileNames:
		return true;
	case MatchKind::kOwn:
		break;
	}
	// A matcher of its own says which of its copies it does not know.
	const auto *matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(module);
	if (!matcher)
		return game.hasUnknownFiles;
	// A copy not flagged as having unknown files is still reported when no row, compiled or added,
	// names exactly its files.
	return game.hasUnknownFiles || !isKnownCopy(*matcher, game);
}

RowReport reportOf(const std::string &path, const MetaEngineDetection *module, const DetectedGame &game) {
	RowReport entry;
	entry.path = path;
	entry.game = game;
	entry.rows.engineId = game.engineId.std();
	std::string missing;
	entry.rows.rows.push_back(rowFor(module, game, missing));
	// Missing engine words take precedence, and the row is then not checked further.
	entry.problem = missing.empty() ? problemOf(module, entry.rows.rows.front()) : missing;
	entry.acceptsRows = module && userRowsRefusal(*module).empty();
	return entry;
}

const Common::FSNode *mappedFile(const FileNodeMap &files, const std::string &name) {
	return findMappedFile(files, Common::String(name.c_str()));
}

// The name a file of the directory has in a row: its path below the
// directory for a module that matches relative paths, else its own name.
std::string rowNameOf(const AdvancedMetaEngineDetection &matcher, const std::string &given) {
	if (matcher.getMatchRelativePaths())
		return given;
	// Given "data/a.dat", the row gets "a.dat".
	const size_t slash = given.rfind('/');
	return slash == std::string::npos ? given : given.substr(slash + 1);
}

// Fills `file` only on success, otherwise `problem`. The digest covers as many bytes as the
// matcher's own limit says, which keeps it comparable with the digests in its rows.
bool hashedFile(const AdvancedMetaEngineDetection &matcher, const CopyDescription &copy, const std::string &name,
                UserRowFile &file, std::string &problem) {
	Common::String failure;
	const Common::FSNode node = Common::nodeAtLocation(Common::String(childLocation(copy.directory, name)), failure);
	int64_t size = -1;
	Common::String md5;
	if (!node.exists() || !node.isRegularFile() || !node.isReadable() ||
	    !Common::computeFileDigest(node, matcher.getMD5ByteLimit(), size, md5)) {
		problem = "'" + name + "' in '" + copy.directory + "' is not a readable regular file";
		return false;
	}
	file = UserRowFile{rowNameOf(matcher, name), md5.std(), size};
	return true;
}

} // namespace

std::vector<RowReport> rowReportsOf(const ScanReport &scan, const PluginList &plugins) {
	std::vector<RowReport> reports;
	for (const DirectoryReport &directory : scan.directories) {
		for (const DetectedGame &game : directory.games) {
			// May be null when no plugin has that engine id; the copy can still be reported, with
			// a problem saying so.
			const MetaEngineDetection *module = findModule(plugins, game.engineId.std());
			if (!worthReporting(module, game))
				continue;
			reports.push_back(reportOf(directory.path, module, game));
		}
	}
	return reports;
}

// Picks the files that the most rows name, at most kADMaxRowFiles, and returns them in name order.
// A directory that cannot be listed gives an empty list, just as one without such files does.
std::vector<std::string> identifyingFilesOf(const AdvancedMetaEngineDetection &matcher, const std::string &directory,
                                            const std::vector<std::string> &fallbackNamed) {
	Common::FSList listing;
	if (!listDirectory(directory, listing))
		return {};
	FileNodeMap own;
	const FileNodeMap &files = matcher.fileMapOf(listing, own);
	// A mapped file by its path below the directory.
	const std::string prefix = childLocation(directory, "");
	auto below = [&](const Common::FSNode &node) {
		const std::string path = node.getPath().toString().std();
		// rfind from position 0 tests for a leading prefix: with "/g/x/", the path "/g/x/data/a"
		// becomes "data/a". A path outside it falls back to the bare file name.
		return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : node.getName().std();
	};
	// How many rows name each file present.
	std::map<std::string, int> named;
	forEachRow(matcher, [&](const ADGameDescription &row) {
		for (int i = 0, count = rowFileCount(row); i < count; ++i) {
			const Common::FSNode *node = findMappedFile(files, row.files[i].fileName);
			if (node && node->isRegularFile())
				++named[below(*node)];
		}
	});
	for (const std::string &name : fallbackNamed) {
		const Common::FSNode *node = mappedFile(files, name);
		if (node && node->isRegularFile())
			named.emplace(below(*node), 0);
	}
	std::vector<std::pair<std::string, int>> ranked(named.begin(), named.end());
	// The map delivers names in order and the sort is stable, so ties stay in name order: a=1,
	// b=3, c=1 becomes b, a, c.
	std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
	std::vector<std::string> names;
	for (const auto &entry : ranked) {
		if (names.size() < static_cast<size_t>(kADMaxRowFiles))
			names.push_back(entry.first);
	}
	std::sort(names.begin(), names.end());
	return names;
}

// Returns false with `problem` and leaves `report` untouched when the description cannot become a
// row. True means only that a row was built: report.problem may still say why it cannot be used.
bool describedCopyReport(const AdvancedMetaEngineDetection &matcher, const CopyDescription &copy, RowReport &report,
                         std::string &problem) {
	const PlainGameDescriptor *listed = findPlainGameDescriptor(copy.gameId.c_str(), matcher.getGameIdList());
	// The lookup reads the id as a C string and stops at a NUL, so an id with "abc", a NUL and
	// more would pass as "abc" without this test.
	if (copy.gameId.empty() || copy.gameId.find('\0') != std::string::npos || !listed) {
		problem = "engine '" + std::string(orEmpty(matcher.getEngineId())) + "' lists no game '" + copy.gameId + "'";
		return false;
	}
	std::vector<std::string> names = copy.files;
	if (names.empty())
		names = identifyingFilesOf(matcher, copy.directory, copy.fallbackNamed);
	if (names.empty()) {
		problem = "no file in '" + copy.directory + "' is one that " + orEmpty(matcher.getEngineId()) +
		          " rows name: name the files that identify this copy with --file";
		return false;
	}
	// Only names given by the caller can exceed the limit, as identifyingFilesOf stops at it. They
	// are refused rather than cut, so no named file is silently dropped.
	if (names.size() > static_cast<size_t>(kADMaxRowFiles)) {
		problem = "a row names 1 to " + std::to_string(kADMaxRowFiles) + " files, not " + std::to_string(names.size());
		return false;
	}
	UserRow row;
	// Takes the id as the engine's list spells it, not as the caller typed it.
	row.gameId = orEmpty(listed->gameId);
	row.extra = copy.extra;
	row.language = copy.language;
	row.platform = copy.platform;
	for (const std::string &name : names) {
		UserRowFile file;
		if (!hashedFile(matcher, copy, name, file, problem))
			return false;
		row.files.push_back(file);
	}
	// Clears what an earlier use of the caller's object may have left; from here on nothing
	// returns false.
	report = RowReport{};
	report.path = copy.directory;
	report.game.engineId = orEmpty(matcher.getEngineId());
	report.game.gameId = row.gameId.c_str();
	report.game.description = orEmpty(listed->description);
	report.acceptsRows = userRowsRefusal(matcher).empty();
	report.described = true;
	// No detected game exists here, so the model is simply the first compiled row with this id.
	const std::string missing = fillEngineFields(matcher, compiledRowOf(matcher, row.gameId, nullptr), row);
	report.problem = missing.empty() ? problemOf(&matcher, row) : missing;
	report.rows.engineId = report.game.engineId.std();
	report.rows.rows.push_back(row);
	return true;
}

} // namespace Scan
