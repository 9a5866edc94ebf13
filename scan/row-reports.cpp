#include "scan/row-reports.h"

#include "common/gui-options.h"
#include "engines/advancedDetector.h"
#include "engines/row-source.h"

#include <algorithm>

namespace Scan {

namespace {

const char *orEmpty(const char *text) {
	return text ? text : "";
}

// Every row the matcher walks for the module: compiled, then added by users.
template <typename Visit>
void forEachRow(const AdvancedMetaEngineDetection &matcher, Visit visit) {
	for (const ADGameDescription *row = matcher.firstRow(); row; row = matcher.nextRow(row))
		visit(*row);
	for (const ADGameDescription *row : extraRowsOf(matcher.getEngineId()))
		visit(*row);
}

size_t rowFileCount(const ADGameDescription &row) {
	size_t count = 0;
	while (count < kADMaxRowFiles && row.files[count].fileName)
		++count;
	return count;
}

// Whether a row names exactly the copy's files, with their digests and sizes.
bool rowNamesCopy(const ADGameDescription &row, const DetectedGame &game) {
	const size_t count = rowFileCount(row);
	if (game.gameId != orEmpty(row.gameId) || count == 0 || count != game.matchedFiles.size())
		return false;
	for (size_t i = 0; i < count; ++i) {
		const ADFileEntry &entry = row.files[i];
		const auto found = game.matchedFiles.find(entry.fileName);
		if (found == game.matchedFiles.end())
			return false;
		if (entry.md5 && !found->_value.md5.equalsIgnoreCase(entry.md5))
			return false;
		if (entry.fileSize != -1 && entry.fileSize != found->_value.size)
			return false;
	}
	return true;
}

bool isKnownCopy(const AdvancedMetaEngineDetection &matcher, const DetectedGame &game) {
	bool known = false;
	forEachRow(matcher, [&](const ADGameDescription &row) { known = known || rowNamesCopy(row, game); });
	return known;
}

// The row the copy was shown as: same game, language, platform and variant
// text (which a title-bearing row moved into the description).
bool rowDescribesGame(const ADGameDescription &row, const DetectedGame &game) {
	if (game.gameId != orEmpty(row.gameId) || row.language != game.language || row.platform != game.platform)
		return false;
	if ((row.flags & kGameFlagExtraIsTitle) && row.extra && row.extra[0])
		return game.extra.empty() && game.description == row.extra;
	return game.extra == orEmpty(row.extra);
}

const ADGameDescription *templateRowOf(const AdvancedMetaEngineDetection &matcher, const DetectedGame &game) {
	const ADGameDescription *found = nullptr;
	forEachRow(matcher, [&](const ADGameDescription &row) {
		if (!found && rowDescribesGame(row, game))
			found = &row;
	});
	return found;
}

// The copy's codes less those every row of the engine gets anyway.
std::string ownGuiOptions(const AdvancedMetaEngineDetection &matcher, const DetectedGame &game) {
	const Common::String implied = matcher.getDefaultGuiOptions() + Common::getGameGUIOptionsDescriptionLanguage(game.language);
	std::string own;
	for (char code : game.guiOptions) {
		if (!implied.contains(code))
			own += code;
	}
	return own;
}

UserRow rowFor(const MetaEngineDetection *module, const DetectedGame &game) {
	UserRow row;
	row.gameId = game.gameId.std();
	row.extra = game.extra.std();
	row.language = game.language;
	row.platform = game.platform;
	const auto *matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(module);
	const ADGameDescription *model = matcher ? templateRowOf(*matcher, game) : nullptr;
	if (model) {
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
		if (found._value.md5.size() == 32)
			files.push_back(UserRowFile{found._key.std(), found._value.md5.std(), found._value.size});
	}
	std::sort(files.begin(), files.end(), [](const UserRowFile &a, const UserRowFile &b) { return a.name < b.name; });
	if (files.size() > kADMaxRowFiles)
		files.resize(kADMaxRowFiles);
	row.files = files;
	return row;
}

std::string problemOf(const MetaEngineDetection *module, const UserRow &row) {
	if (!module)
		return "no such engine";
	std::string problem = userRowsRefusal(*module);
	if (problem.empty())
		problem = userRowProblem(dynamic_cast<const AdvancedMetaEngineDetection &>(*module), row);
	return problem;
}

bool worthReporting(const MetaEngineDetection *module, const DetectedGame &game) {
	if (game.matchedFiles.empty())
		return false;
	if (game.hasUnknownFiles)
		return true;
	// A copy a module of its own kind recognised is known to that module.
	const auto *matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(module);
	return matcher && !isKnownCopy(*matcher, game);
}

} // namespace

std::vector<RowReport> rowReportsOf(const ScanReport &scan, const PluginList &plugins) {
	std::vector<RowReport> reports;
	for (const DirectoryReport &directory : scan.directories) {
		for (const DetectedGame &game : directory.games) {
			const MetaEngineDetection *module = findModule(plugins, game.engineId.std());
			if (!worthReporting(module, game))
				continue;
			RowReport entry;
			entry.path = directory.path;
			entry.game = game;
			entry.unknownVariant = game.hasUnknownFiles;
			entry.rows.engineId = game.engineId.std();
			entry.rows.rows.push_back(rowFor(module, game));
			entry.problem = problemOf(module, entry.rows.rows.front());
			entry.acceptsRows = module && userRowsRefusal(*module).empty();
			reports.push_back(entry);
		}
	}
	return reports;
}

} // namespace Scan
