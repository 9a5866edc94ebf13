#include "tools/tarvex-detect/output.h"

#include "common/language.h"
#include "common/platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace TarvexDetect {

namespace {

std::string text(const char *value) {
	return value ? std::string(value) : std::string();
}

Json textOrNull(const char *value) {
	return value ? Json(value) : Json(nullptr);
}

// Matched files in name order, so that output does not depend on hashing.
std::vector<std::pair<std::string, FileProperties>> sortedFiles(const FilePropertiesMap &files) {
	std::vector<std::pair<std::string, FileProperties>> sorted;
	for (const auto &node : files)
		sorted.emplace_back(node._key.std(), node._value);
	std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
	return sorted;
}

Json guiOptionsToJson(const Common::String &codes) {
	Json list = Json::array();
	for (char code : codes)
		list.push_back(static_cast<unsigned>(static_cast<unsigned char>(code)));
	return list;
}

Json matchedFilesToJson(const FilePropertiesMap &files) {
	Json object = Json::object();
	for (const auto &file : sortedFiles(files))
		object[file.first] = Json{{"size", file.second.size}, {"md5", file.second.md5.std()}};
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

// A table whose columns are padded to their widest cell; the last column is
// left ragged so that long titles do not push trailing blanks.
class TextTable {
public:
	void addRow(std::vector<std::string> row) { _rows.push_back(std::move(row)); }

	void print(std::ostream &out, const std::string &indent = std::string()) const {
		std::vector<size_t> widths;
		for (const auto &row : _rows) {
			if (widths.size() < row.size())
				widths.resize(row.size(), 0);
			for (size_t i = 0; i < row.size(); ++i)
				widths[i] = std::max(widths[i], row[i].size());
		}
		for (const auto &row : _rows) {
			std::string line = indent;
			for (size_t i = 0; i < row.size(); ++i) {
				line += row[i];
				if (i + 1 < row.size())
					line += std::string(widths[i] - row[i].size() + 2, ' ');
			}
			while (!line.empty() && line.back() == ' ')
				line.pop_back();
			out << line << '\n';
		}
	}

private:
	std::vector<std::vector<std::string>> _rows;
};

std::string hexChannel(uint32_t channel) {
	char buffer[16];
	std::snprintf(buffer, sizeof(buffer), "0x%08x", channel);
	return buffer;
}

void printGame(std::ostream &out, const DetectedGame &game) {
	std::string line = "  " + game.engineId.std() + ":" + game.gameId.std() + "  " + game.description.std();
	if (!game.extra.empty())
		line += " (" + game.extra.std() + ")";
	line += "  [";
	line += Common::getLanguageDescription(game.language);
	line += ", ";
	line += Common::getPlatformDescription(game.platform);
	line += "]";
	if (!game.preferredTarget.empty())
		line += "  target: " + game.preferredTarget.std();
	if (game.unsupported)
		line += "  (unsupported)";
	out << line << '\n';
	if (!game.hasUnknownFiles)
		return;
	out << "    unknown variant: please report these files with the game's name and version\n";
	TextTable files;
	for (const auto &file : sortedFiles(game.matchedFiles))
		files.addRow({file.first, "size " + std::to_string(file.second.size), "md5 " + file.second.md5.std()});
	files.print(out, "      ");
}

} // namespace

std::string dumpJson(const Json &document) {
	return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string engineTag(const char *engineId) {
	std::string tag = text(engineId);
	for (char &c : tag)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	return tag;
}

Json gameToJson(const DetectedGame &game) {
	return Json{
		{"engineId", game.engineId.std()},
		{"gameId", game.gameId.std()},
		{"description", game.description.std()},
		{"extra", game.extra.std()},
		{"language", game.language},
		{"platform", game.platform},
		{"guiOptions", guiOptionsToJson(game.guiOptions)},
		{"suggestedTarget", game.preferredTarget.std()},
		{"supportLevel", static_cast<int>(game.gameSupportLevel)},
		{"unsupported", game.unsupported},
		{"hasUnknownFiles", game.hasUnknownFiles},
		{"canBeAdded", game.canBeAdded},
		{"matchedFiles", matchedFilesToJson(game.matchedFiles)},
		{"extraEntries", extraEntriesToJson(game)},
	};
}

Json scanReportToJson(const ScanReport &report) {
	Json directories = Json::array();
	for (const DirectoryReport &directory : report.directories) {
		Json games = Json::array();
		for (const DetectedGame &game : directory.games)
			games.push_back(gameToJson(game));
		Json errors = Json::array();
		for (const ModuleError &error : directory.errors)
			errors.push_back(Json{{"engineId", error.engineId}, {"message", error.message}});
		directories.push_back(Json{
			{"path", directory.path},
			{"games", games},
			{"warnings", directory.warnings},
			{"errors", errors},
		});
	}
	return Json{{"directories", directories}};
}

Json registryToJson(const PluginList &plugins) {
	Json list = Json::array();
	int position = 0;
	for (const Plugin *plugin : plugins) {
		++position;
		list.push_back(Json{
			{"position", position},
			{"tag", engineTag(plugin->getEngineId())},
			{"engineId", text(plugin->getEngineId())},
			{"name", text(plugin->getName())},
			{"pluginType", static_cast<int>(plugin->getType())},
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

void printRegistry(std::ostream &out, const PluginList &plugins) {
	TextTable table;
	table.addRow({"#", "TAG", "ENGINE", "TYPE", "NAME"});
	int position = 0;
	for (const Plugin *plugin : plugins) {
		++position;
		table.addRow({std::to_string(position), engineTag(plugin->getEngineId()), text(plugin->getEngineId()),
		              std::to_string(static_cast<int>(plugin->getType())), text(plugin->getName())});
	}
	table.print(out);
}

void printGames(std::ostream &out, const PlainGameList &games) {
	TextTable table;
	table.addRow({"GAME", "TITLE"});
	for (const PlainGameDescriptor &game : games) {
		if (game.gameId)
			table.addRow({game.gameId, text(game.description)});
	}
	table.print(out);
}

void printGameDescriptor(std::ostream &out, const PlainGameDescriptor &game) {
	out << text(game.gameId) << "  " << text(game.description) << '\n';
}

void printChannels(std::ostream &out, const DebugChannelInfo *channels) {
	if (!channels) {
		out << "This engine has no debug channels of its own.\n";
		return;
	}
	TextTable table;
	table.addRow({"CHANNEL", "NAME", "DESCRIPTION"});
	for (const DebugChannelInfo *channel = channels; channel->name; ++channel)
		table.addRow({hexChannel(channel->channel), channel->name, text(channel->description)});
	table.print(out);
}

void printOptions(std::ostream &out, const ExtraOptionList &options) {
	if (options.empty()) {
		out << "No extra game options.\n";
		return;
	}
	TextTable table;
	table.addRow({"KEY", "DEFAULT", "LABEL", "TOOLTIP"});
	for (const ExtraOptionInfo &option : options)
		table.addRow({text(option.configKey), option.defaultValue ? "on" : "off", text(option.label), text(option.tooltip)});
	table.print(out);
}

void printScanReport(std::ostream &out, const ScanReport &report) {
	bool first = true;
	for (const DirectoryReport &directory : report.directories) {
		if (!first)
			out << '\n';
		first = false;
		out << directory.path << '\n';
		if (directory.games.empty())
			out << "  no game found\n";
		for (const DetectedGame &game : directory.games)
			printGame(out, game);
		for (const std::string &warning : directory.warnings)
			out << "  warning: " << warning << '\n';
		for (const ModuleError &error : directory.errors)
			out << "  error in " << error.engineId << ": " << error.message << '\n';
	}
	if (report.directories.empty() && report.unreadablePaths.empty())
		out << "No game found.\n";
}

} // namespace TarvexDetect
