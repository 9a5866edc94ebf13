/*
 * Turns scan results and plugin data into JSON along two paths that have to agree. The functions
 * returning Json build a document that dumpJson or dumpJsonLine prints; the write... functions
 * send the same keys and values straight to a JsonWriter. Game records, matched files, extra
 * entries and archive keys exist in both forms, so a key added, moved or made conditional in one
 * needs the same change in the other. Strings go in with their raw bytes, and invalid UTF-8 is
 * replaced only when the text is printed, which is why the hex keys are computed from the original
 * values.
 */
#include "tools/tarvex-detect/json-records.h"

#include "common/archive-volume.h"
#include "common/language.h"
#include "common/platform.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/record-fields.h"

#include <algorithm>

using namespace Scan;

namespace TarvexDetect {

namespace {

// A null pointer must not reach the JSON library as text, because it would be read as a C string.
Json textOrNull(const char *value) {
	return value ? Json(value) : Json(nullptr);
}

// The codes are written as numbers, not text. The cast through unsigned char keeps a byte such as
// 0xE1 at 225 where a signed char would give -31.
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
		// Two names that differ only in invalid bytes can print as the same key; the hex form
		// still tells them apart.
		if (!isValidUtf8(file.first))
			properties["nameHex"] = hexBytes(file.first);
		object[file.first] = properties;
	}
	return object;
}

// The key list supplies the order and the map the values. A listed key without a value is skipped,
// and a key listed twice keeps its first place.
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

// A matched file's name and properties, where the game keeps them.
typedef std::pair<const std::string *, const FileProperties *> FileEntry;

// The matched files in name order, as sortedFiles gives them, uncopied.
std::vector<FileEntry> filesInNameOrder(const FilePropertiesMap &files) {
	std::vector<FileEntry> sorted;
	sorted.reserve(files.size());
	for (const auto &node : files)
		sorted.emplace_back(&node._key.std(), &node._value);
	// Compares bytes, so capitals come first: "SKY.DSK" sorts before "sky.dnr" because 'S' is 0x53
	// and 's' is 0x73. The order has to match sortedFiles, or the two forms of a record would
	// differ.
	std::sort(sorted.begin(), sorted.end(), [](const FileEntry &a, const FileEntry &b) { return *a.first < *b.first; });
	return sorted;
}

// Streams what matchedFilesToJson builds, with the same conditions for "md5Bytes" and "nameHex".
void writeMatchedFiles(JsonWriter &out, const std::vector<FileEntry> &files) {
	out.beginObject();
	for (const auto &[name, properties] : files) {
		out.key(*name);
		out.beginObject();
		out.key("size");
		out.number(properties->size);
		out.key("md5");
		out.string(properties->md5.std());
		if (properties->md5Bytes >= 0) {
			out.key("md5Bytes");
			out.number(properties->md5Bytes);
		}
		if (!isValidUtf8(*name)) {
			out.key("nameHex");
			out.string(hexBytes(*name));
		}
		out.endObject();
	}
	out.endObject();
}

void writeUnreadableFiles(JsonWriter &out, const std::vector<FileEntry> &files) {
	out.beginArray();
	for (const auto &[name, properties] : files) {
		if (properties->unread())
			out.string(*name);
	}
	out.endArray();
}

// The keys with a value, each once (as a JSON object keeps the first place
// of a key set twice), that `wanted` accepts.
template<typename Wanted>
std::vector<const Common::String *> extraEntryKeys(const DetectedGame &game, Wanted wanted) {
	std::vector<const Common::String *> keys;
	for (const Common::String &key : game.extraEntryKeys) {
		if (!game.extraEntries.contains(key) || !wanted(game.extraEntries.getVal(key).std()))
			continue;
		// The writer cannot take back a key already written, so repeats are dropped beforehand:
		// the keys a, b, a give a, b.
		if (std::none_of(keys.begin(), keys.end(), [&](const Common::String *seen) { return seen->std() == key.std(); }))
			keys.push_back(&key);
	}
	return keys;
}

// Expects the key "extraEntries" to have been written already. It writes that key's value and may
// then add a further key of its own, so it must be called directly inside the game's object.
void writeExtraEntries(JsonWriter &out, const DetectedGame &game) {
	out.beginObject();
	for (const Common::String *key : extraEntryKeys(game, [](const std::string &) { return true; })) {
		out.key(key->std());
		out.string(game.extraEntries.getVal(*key).std());
	}
	out.endObject();
	const std::vector<const Common::String *> inexact =
		extraEntryKeys(game, [](const std::string &value) { return !isValidUtf8(value); });
	// The hex key is left out altogether when every value is valid UTF-8, as gameToJson does.
	if (inexact.empty())
		return;
	out.key("extraEntriesHex");
	out.beginObject();
	for (const Common::String *key : inexact) {
		out.key(key->std());
		out.string(hexBytes(game.extraEntries.getVal(*key).std()));
	}
	out.endObject();
}

// Key order here is the order in the output, and it has to stay that of gameToJson.
void writeGameRecord(JsonWriter &out, const DetectedGame &game) {
	out.beginObject();
	out.key("engineId");
	out.string(game.engineId.std());
	out.key("gameId");
	out.string(game.gameId.std());
	out.key("description");
	out.string(game.description.std());
	out.key("extra");
	out.string(game.extra.std());
	out.key("language");
	out.number(game.language);
	out.key("languageCode");
	out.string(textOf(Common::getLanguageCode(game.language)));
	out.key("platform");
	out.number(game.platform);
	out.key("platformCode");
	out.string(textOf(Common::getPlatformCode(game.platform)));
	out.key("guiOptions");
	out.beginArray();
	for (char code : game.guiOptions)
		out.number(static_cast<unsigned char>(code));
	out.endArray();
	out.key("suggestedTarget");
	out.string(game.preferredTarget.std());
	out.key("supportLevel");
	out.number(static_cast<int>(game.gameSupportLevel));
	out.key("unsupported");
	out.boolean(game.unsupported);
	out.key("hasUnknownFiles");
	out.boolean(game.hasUnknownFiles);
	out.key("match");
	out.string(matchKindName(game.matchKind));
	out.key("rowsFile");
	if (game.rowsFile.empty())
		out.null();
	else
		out.string(game.rowsFile.std());
	out.key("canBeAdded");
	out.boolean(game.canBeAdded);
	// Sorted once and used for both lists, so the unreadable names appear in the same order as the
	// matched files.
	const std::vector<FileEntry> files = filesInNameOrder(game.matchedFiles);
	out.key("matchedFiles");
	writeMatchedFiles(out, files);
	out.key("unreadableFiles");
	writeUnreadableFiles(out, files);
	out.key("extraEntries");
	writeExtraEntries(out, game);
	out.endObject();
}

void writeArchiveKeys(JsonWriter &out, const std::string &location) {
	// A location without "//" lies on disk, so the split is skipped and the empty list takes the
	// null branch below.
	const Common::Array<Common::String> parts =
		location.find("//") == std::string::npos ? Common::Array<Common::String>() : Common::splitLocation(Common::String(location));
	if (parts.size() <= 1) {
		out.key("archive");
		out.null();
		out.key("pathInArchive");
		out.null();
		return;
	}
	bool exact = true;
	out.key("archive");
	out.beginArray();
	// Every part but the last is an archive. "/g/a.zip//b.zip//c" has three parts, so the loop
	// writes "/g/a.zip" and "b.zip", and "c" becomes "pathInArchive".
	for (size_t i = 0; i + 1 < parts.size(); ++i) {
		out.string(parts[i].std());
		exact = exact && isValidUtf8(parts[i].std());
	}
	out.endArray();
	// One inexact part is enough to write the hex of all of them, so that both lists have the same
	// length and matching positions.
	if (!exact) {
		out.key("archiveHex");
		out.beginArray();
		for (size_t i = 0; i + 1 < parts.size(); ++i)
			out.string(hexBytes(parts[i].std()));
		out.endArray();
	}
	const std::string &inside = parts.back().std();
	out.key("pathInArchive");
	out.string(inside);
	if (!isValidUtf8(inside)) {
		out.key("pathInArchiveHex");
		out.string(hexBytes(inside));
	}
}

} // namespace

// Must produce the keys in the documented order, since nothing sorts them afterwards. The "games"
// array is present even when it is empty.
void writeDirectoryRecord(JsonWriter &out, const DirectoryReport &directory) {
	out.beginObject();
	out.key("path");
	out.string(directory.path);
	if (!isValidUtf8(directory.path)) {
		out.key("pathHex");
		out.string(hexBytes(directory.path));
	}
	writeArchiveKeys(out, directory.path);
	out.key("games");
	out.beginArray();
	for (const DetectedGame &game : directory.games)
		writeGameRecord(out, game);
	out.endArray();
	out.key("warnings");
	out.strings(directory.warnings);
	out.key("errors");
	out.beginArray();
	for (const ModuleError &error : directory.errors) {
		out.beginObject();
		out.key("engineId");
		// In an unreadable directory the error comes from listing it and not from a module, so
		// there is no engine to name.
		if (directory.unreadable)
			out.null();
		else
			out.string(error.engineId);
		out.key("message");
		out.string(error.message);
		out.endObject();
	}
	out.endArray();
	out.endObject();
}

// The document form of writeArchiveKeys. The hex list is gathered along with the plain one but
// stored only if some part is not valid UTF-8.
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

// An indent of -1 selects the compact form, with no spaces after ':' or ','.
std::string dumpJsonLine(const Json &document) {
	return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The braces list key and value pairs, which the library takes as an object; the ordered type
// keeps them as written here.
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
	// Added last, so it follows "extraEntries" directly, and only if there is something to hold.
	if (Json hex = extraEntriesHexToJson(game); !hex.empty())
		record["extraEntriesHex"] = hex;
	return record;
}

Json noticesToJson(const std::vector<std::string> &notices) {
	// A list holding one pair that starts with a string becomes an object, so this gives a
	// "notices" key and not a nested array.
	return Json{{"notices", notices}};
}

Json registryToJson(const PluginList &plugins) {
	Json list = Json::array();
	int position = 0;
	for (const Plugin *plugin : plugins) {
		// Positions count from 1, in the order of the plugin list.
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

// A null gameId marks an empty descriptor and gives JSON null; a missing description only makes
// that one value null.
Json gameDescriptorToJson(const PlainGameDescriptor &game) {
	if (!game.gameId)
		return nullptr;
	return Json{{"gameId", game.gameId}, {"description", textOrNull(game.description)}};
}

Json gamesToJson(const PlainGameList &games) {
	Json list = Json::array();
	for (const PlainGameDescriptor &game : games) {
		// Empty descriptors are left out of the list, where gameDescriptorToJson alone would have
		// put a null.
		if (game.gameId)
			list.push_back(gameDescriptorToJson(game));
	}
	return list;
}

// The array ends at the first entry with a null name. A null pointer gives null, while an array
// holding just that end entry gives an empty list.
Json channelsToJson(const DebugChannelInfo *channels) {
	if (!channels)
		return nullptr;
	Json list = Json::array();
	for (const DebugChannelInfo *channel = channels; channel->name; ++channel)
		list.push_back(Json{{"channel", channel->channel}, {"name", channel->name}, {"description", textOrNull(channel->description)}});
	return list;
}

// Each of the three texts may be null and is then written as null, not as an empty string.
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
