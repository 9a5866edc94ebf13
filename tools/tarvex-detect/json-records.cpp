#include "tools/tarvex-detect/json-records.h"

#include "common/archive-volume.h"
#include "common/language.h"
#include "common/platform.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/record-fields.h"

using namespace Scan;

namespace TarvexDetect {

namespace {

Json textOrNull(const char *value) {
	return value ? Json(value) : Json(nullptr);
}

Json guiOptionsToJson(const Common::String &codes) {
	Json list = Json::array();
	for (char code : codes)
		list.push_back(static_cast<unsigned>(static_cast<unsigned char>(code)));
	return list;
}

Json matchedFilesToJson(const FilePropertiesMap &files) {
	Json object = Json::object();
	for (const auto &file : sortedFiles(files)) {
		Json properties{{"size", file.second.size}, {"md5", file.second.md5.std()}};
		// Only where the module says how much of the file its digest covers.
		if (file.second.md5Bytes >= 0)
			properties["md5Bytes"] = file.second.md5Bytes;
		if (!isValidUtf8(file.first))
			properties["nameHex"] = hexBytes(file.first);
		object[file.first] = properties;
	}
	return object;
}

Json extraEntriesToJson(const DetectedGame &game) {
	Json object = Json::object();
	for (const Common::String &key : game.extraEntryKeys) {
		if (game.extraEntries.contains(key))
			object[key.std()] = game.extraEntries.getVal(key).std();
	}
	return object;
}

// The exact bytes of the extra entries whose values are not valid UTF-8 (a
// story file's name, say), which their JSON text holds only with U+FFFD.
Json extraEntriesHexToJson(const DetectedGame &game) {
	Json object = Json::object();
	for (const Common::String &key : game.extraEntryKeys) {
		if (game.extraEntries.contains(key) && !isValidUtf8(game.extraEntries.getVal(key).std()))
			object[key.std()] = hexBytes(game.extraEntries.getVal(key).std());
	}
	return object;
}

} // namespace

void addArchiveKeys(Json &record, const std::string &location) {
	const Common::Array<Common::String> parts = Common::splitLocation(Common::String(location));
	if (parts.size() == 1) {
		record["archive"] = nullptr;
		record["pathInArchive"] = nullptr;
		return;
	}
	Json chain = Json::array();
	Json chainHex = Json::array();
	bool exact = true;
	for (size_t i = 0; i + 1 < parts.size(); ++i) {
		chain.push_back(parts[i].std());
		chainHex.push_back(hexBytes(parts[i].std()));
		exact = exact && isValidUtf8(parts[i].std());
	}
	const std::string inside = parts.back().std();
	record["archive"] = chain;
	if (!exact)
		record["archiveHex"] = chainHex;
	record["pathInArchive"] = inside;
	if (!isValidUtf8(inside))
		record["pathInArchiveHex"] = hexBytes(inside);
}

std::string dumpJson(const Json &document) {
	return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string dumpJsonLine(const Json &document) {
	return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json gameToJson(const DetectedGame &game) {
	Json record{
		{"engineId", game.engineId.std()},
		{"gameId", game.gameId.std()},
		{"description", game.description.std()},
		{"extra", game.extra.std()},
		{"language", game.language},
		{"languageCode", textOf(Common::getLanguageCode(game.language))},
		{"platform", game.platform},
		{"platformCode", textOf(Common::getPlatformCode(game.platform))},
		{"guiOptions", guiOptionsToJson(game.guiOptions)},
		{"suggestedTarget", game.preferredTarget.std()},
		{"supportLevel", static_cast<int>(game.gameSupportLevel)},
		{"unsupported", game.unsupported},
		{"hasUnknownFiles", game.hasUnknownFiles},
		{"match", matchKindName(game.matchKind)},
		{"rowsFile", game.rowsFile.empty() ? Json(nullptr) : Json(game.rowsFile.std())},
		{"canBeAdded", game.canBeAdded},
		{"matchedFiles", matchedFilesToJson(game.matchedFiles)},
		{"unreadableFiles", unreadFiles(game.matchedFiles)},
		{"extraEntries", extraEntriesToJson(game)},
	};
	if (Json hex = extraEntriesHexToJson(game); !hex.empty())
		record["extraEntriesHex"] = hex;
	return record;
}

Json directoryToJson(const DirectoryReport &directory) {
	Json games = Json::array();
	for (const DetectedGame &game : directory.games)
		games.push_back(gameToJson(game));
	Json errors = Json::array();
	for (const ModuleError &error : directory.errors) {
		Json engineId = directory.unreadable ? Json(nullptr) : Json(error.engineId);
		errors.push_back(Json{{"engineId", engineId}, {"message", error.message}});
	}
	Json record{{"path", directory.path}};
	if (!isValidUtf8(directory.path))
		record["pathHex"] = hexBytes(directory.path);
	addArchiveKeys(record, directory.path);
	record["games"] = games;
	record["warnings"] = directory.warnings;
	record["errors"] = errors;
	return record;
}

Json scanReportToJson(const ScanReport &report, const std::vector<std::string> &notices) {
	Json directories = Json::array();
	for (const DirectoryReport &directory : report.directories)
		directories.push_back(directoryToJson(directory));
	return Json{{"directories", directories}, {"notices", notices}};
}

Json noticesToJson(const std::vector<std::string> &notices) {
	return Json{{"notices", notices}};
}

Json registryToJson(const PluginList &plugins) {
	Json list = Json::array();
	int position = 0;
	for (const Plugin *plugin : plugins) {
		++position;
		list.push_back(Json{
			{"position", position},
			{"tag", engineTag(plugin->getEngineId())},
			{"engineId", textOf(plugin->getEngineId())},
			{"name", textOf(plugin->getName())},
			{"pluginType", static_cast<int>(plugin->getType())},
			{"pluginTypeName", pluginTypeName(plugin->getType())},
		});
	}
	return list;
}

Json gameDescriptorToJson(const PlainGameDescriptor &game) {
	if (!game.gameId)
		return nullptr;
	return Json{{"gameId", game.gameId}, {"description", textOrNull(game.description)}};
}

Json gamesToJson(const PlainGameList &games) {
	Json list = Json::array();
	for (const PlainGameDescriptor &game : games) {
		if (game.gameId)
			list.push_back(gameDescriptorToJson(game));
	}
	return list;
}

Json channelsToJson(const DebugChannelInfo *channels) {
	if (!channels)
		return nullptr;
	Json list = Json::array();
	for (const DebugChannelInfo *channel = channels; channel->name; ++channel)
		list.push_back(Json{{"channel", channel->channel}, {"name", channel->name}, {"description", textOrNull(channel->description)}});
	return list;
}

Json optionsToJson(const ExtraOptionList &options) {
	Json list = Json::array();
	for (const ExtraOptionInfo &option : options) {
		list.push_back(Json{
			{"label", textOrNull(option.label)},
			{"tooltip", textOrNull(option.tooltip)},
			{"configKey", textOrNull(option.configKey)},
			{"defaultValue", option.defaultValue},
		});
	}
	return list;
}

} // namespace TarvexDetect
