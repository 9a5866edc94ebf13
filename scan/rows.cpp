#include "scan/rows.h"

#include "common/gui-options.h"
#include "common/language.h"
#include "common/platform.h"
#include "common/whole-file.h"
#include "common/xdg.h"
#include "scan/modules.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>

namespace Scan {

namespace {

using Json = nlohmann::ordered_json;

// A rows file of a few thousand rows is well under a megabyte.
const int64_t kMaxRowsFileBytes = 8 * 1024 * 1024;
// The format nests four levels deep (document, rows, row, files or flags, file).
const int kMaxNesting = 8;

const char *const kDocumentKeys[] = {"engine", "rows"};
const char *const kRowKeys[] = {"gameId", "extra", "language", "platform", "flags", "guiOptions", "files"};
const char *const kFileKeys[] = {"name", "md5", "size"};

// The deepest nesting of arrays and objects in a JSON text, strings skipped.
int nestingOf(const std::string &text) {
	int depth = 0;
	int deepest = 0;
	bool inString = false;
	for (size_t i = 0; i < text.size(); ++i) {
		const char c = text[i];
		if (inString) {
			if (c == '\\')
				++i;
			else if (c == '"')
				inString = false;
		} else if (c == '"') {
			inString = true;
		} else if (c == '[' || c == '{') {
			deepest = std::max(deepest, ++depth);
		} else if (c == ']' || c == '}') {
			--depth;
		}
	}
	return deepest;
}

// The reader's failure: where in the document, and what.
struct Refusal {
	std::string problem;
};

template <size_t N>
void requireKnownKeys(const Json &object, const char *const (&keys)[N], const std::string &where) {
	for (const auto &item : object.items()) {
		if (std::find_if(std::begin(keys), std::end(keys), [&](const char *key) { return item.key() == key; }) == std::end(keys))
			throw Refusal{where + "unknown key \"" + item.key() + "\""};
	}
}

const Json &requireObject(const Json &value, const std::string &where) {
	if (!value.is_object())
		throw Refusal{where + "not an object"};
	return value;
}

std::string stringAt(const Json &object, const char *key, const std::string &where, bool required) {
	const auto it = object.find(key);
	if (it == object.end()) {
		if (required)
			throw Refusal{where + "\"" + key + "\" is missing"};
		return std::string();
	}
	if (!it->is_string())
		throw Refusal{where + "\"" + key + "\" is not a text"};
	return it->get<std::string>();
}

int32_t languageOf(const std::string &code, const std::string &where) {
	if (code.empty())
		return Common::UNK_LANG;
	const Common::Language language = Common::parseLanguage(Common::String(code.c_str()));
	if (language == Common::UNK_LANG)
		throw Refusal{where + "unknown language code \"" + code + "\""};
	return language;
}

int32_t platformOf(const std::string &code, const std::string &where) {
	if (code.empty())
		return Common::kPlatformUnknown;
	const Common::Platform platform = Common::parsePlatform(Common::String(code.c_str()));
	if (platform == Common::kPlatformUnknown)
		throw Refusal{where + "unknown platform code \"" + code + "\""};
	return platform;
}

uint32_t flagsOf(const Json &row, const std::string &where) {
	const auto it = row.find("flags");
	if (it == row.end())
		return 0;
	if (!it->is_array())
		throw Refusal{where + "\"flags\" is not a list"};
	uint32_t flags = 0;
	for (const Json &name : *it) {
		uint32_t bit = 0;
		if (!name.is_string() || !parseGameFlagName(name.get<std::string>(), bit))
			throw Refusal{where + "unknown flag " + name.dump()};
		flags |= bit;
	}
	return flags;
}

// The stored words, one code each, as a target's "guioptions" setting has them.
std::string guiOptionsOf(const std::string &words, const std::string &where) {
	std::string codes;
	size_t start = 0;
	while (start < words.size()) {
		size_t end = words.find(' ', start);
		if (end == std::string::npos)
			end = words.size();
		const std::string word = words.substr(start, end - start);
		start = end + 1;
		if (word.empty())
			continue;
		const Common::String code = Common::parseGameGUIOptions(Common::String(word.c_str()));
		if (code.empty() || word.find('\0') != std::string::npos)
			throw Refusal{where + "unknown GUI option \"" + word + "\""};
		codes += code.c_str();
	}
	return codes;
}

int64_t sizeOf(const Json &file, const std::string &where) {
	const auto it = file.find("size");
	if (it == file.end())
		return -1;
	if (!it->is_number_integer())
		throw Refusal{where + "\"size\" is not a whole number"};
	if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
		throw Refusal{where + "\"size\" is too large"};
	return it->get<int64_t>();
}

UserRowFile fileOf(const Json &value, const std::string &where) {
	requireKnownKeys(requireObject(value, where), kFileKeys, where);
	UserRowFile file;
	file.name = stringAt(value, "name", where, true);
	file.md5 = stringAt(value, "md5", where, true);
	file.size = sizeOf(value, where);
	return file;
}

UserRow rowOf(const Json &value, const std::string &where) {
	requireKnownKeys(requireObject(value, where), kRowKeys, where);
	UserRow row;
	row.gameId = stringAt(value, "gameId", where, true);
	row.extra = stringAt(value, "extra", where, false);
	row.language = languageOf(stringAt(value, "language", where, false), where);
	row.platform = platformOf(stringAt(value, "platform", where, false), where);
	row.flags = flagsOf(value, where);
	row.guiOptions = guiOptionsOf(stringAt(value, "guiOptions", where, false), where);
	const auto files = value.find("files");
	if (files == value.end() || !files->is_array())
		throw Refusal{where + "\"files\" is not a list"};
	// The host checks the count; a hostile list is not worth copying whole.
	if (files->size() > kADMaxFiles)
		throw Refusal{where + "a row names 1 to " + std::to_string(kADMaxRowFiles) + " files, this one " +
		              std::to_string(files->size())};
	for (size_t i = 0; i < files->size(); ++i)
		row.files.push_back(fileOf((*files)[i], where + "files[" + std::to_string(i) + "]: "));
	return row;
}

RowsDocument documentOf(const Json &value) {
	requireKnownKeys(requireObject(value, ""), kDocumentKeys, "");
	RowsDocument document;
	document.engineId = stringAt(value, "engine", "", true);
	const auto rows = value.find("rows");
	if (rows == value.end() || !rows->is_array())
		throw Refusal{"\"rows\" is not a list"};
	for (size_t i = 0; i < rows->size(); ++i)
		document.rows.push_back(rowOf((*rows)[i], "rows[" + std::to_string(i) + "]: "));
	return document;
}

// The parser's message without its internal identifier: "parse error at
// line 3, column 7: ...".
std::string jsonErrorText(const Json::exception &failure) {
	std::string text = failure.what();
	const size_t end = text.find("] ");
	if (text.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
		text.erase(0, end + 2);
	return "not a JSON document: " + text;
}

std::string codeText(const char *code) {
	return code ? code : "";
}

bool isRowsFileName(const std::filesystem::path &path) {
	const std::string name = path.filename().string();
	return !name.empty() && name[0] != '.' && path.extension() == ".json";
}

std::vector<std::string> rowsFilesOfDirectory(const std::string &directory) {
	std::vector<std::string> files;
	std::error_code failure;
	std::filesystem::directory_iterator it(directory, failure);
	for (; !failure && it != std::filesystem::directory_iterator(); it.increment(failure)) {
		std::error_code ignored;
		if (isRowsFileName(it->path()) && it->is_regular_file(ignored))
			files.push_back(it->path().string());
	}
	std::sort(files.begin(), files.end());
	return files;
}

// One engine's rows, registered or refused together.
std::string registerDocument(const RowsDocument &document, const std::string &origin, const PluginList &plugins) {
	const MetaEngineDetection *module = findModule(plugins, document.engineId);
	if (!module)
		return "no engine '" + document.engineId + "'";
	std::string problem;
	UserRowRegistry::instance().add(*module, document.rows, origin, problem);
	return problem;
}

} // namespace

bool readRowsFile(const std::string &path, std::string &text, std::string &problem) {
	Common::String contents;
	Common::String reason;
	Common::WholeFileFailure failure;
	if (!Common::readRegularFile(Common::String(path), kMaxRowsFileBytes, contents, reason, failure)) {
		problem = failure == Common::WholeFileFailure::kTooLarge
		              ? "larger than " + std::to_string(kMaxRowsFileBytes) + " bytes"
		              : reason.std();
		return false;
	}
	text = contents.std();
	return true;
}

bool parseRowsDocument(const std::string &text, RowsDocument &document, std::string &problem) {
	if (nestingOf(text) > kMaxNesting) {
		problem = "nested deeper than a rows file ever is";
		return false;
	}
	try {
		document = documentOf(Json::parse(text));
	} catch (const Json::exception &failure) {
		// A parse error, or a number beyond what the parser can hold.
		problem = jsonErrorText(failure);
		return false;
	} catch (const Refusal &refusal) {
		problem = refusal.problem;
		return false;
	}
	return true;
}

Json rowsDocumentToJson(const RowsDocument &document) {
	Json rows = Json::array();
	for (const UserRow &row : document.rows) {
		Json files = Json::array();
		for (const UserRowFile &file : row.files)
			files.push_back(Json{{"name", file.name}, {"md5", file.md5}, {"size", file.size}});
		rows.push_back(Json{
			{"gameId", row.gameId},
			{"extra", row.extra},
			{"language", codeText(Common::getLanguageCode(row.language))},
			{"platform", codeText(Common::getPlatformCode(row.platform))},
			{"flags", gameFlagNames(row.flags)},
			{"guiOptions", Common::getGameGUIOptionsDescription(Common::String(row.guiOptions.c_str())).std()},
			{"files", files},
		});
	}
	return Json{{"engine", document.engineId}, {"rows", rows}};
}

std::string userRowsDirectory() {
	const Common::String base = Common::userBaseDirectory(Common::UserBaseDirectory::kData);
	return base.empty() ? std::string() : base.std() + "/tarvex/rows";
}

std::vector<std::string> rowsFilesFor(const std::vector<std::string> &named, bool readUserDirectory) {
	std::vector<std::string> candidates;
	const std::string directory = readUserDirectory ? userRowsDirectory() : std::string();
	if (!directory.empty())
		candidates = rowsFilesOfDirectory(directory);
	candidates.insert(candidates.end(), named.begin(), named.end());

	std::vector<std::string> files;
	std::set<std::string> seen;
	for (const std::string &file : candidates) {
		std::error_code ignored;
		const std::string identity = std::filesystem::weakly_canonical(file, ignored).string();
		if (seen.insert(identity.empty() ? file : identity).second)
			files.push_back(file);
	}
	return files;
}

std::vector<std::string> registerRowsFiles(const std::vector<std::string> &files, const PluginList &plugins,
                                           const std::map<std::string, std::string> &alreadyRead) {
	std::vector<std::string> refusals;
	for (const std::string &file : files) {
		const auto read = alreadyRead.find(file);
		const bool known = read != alreadyRead.end();
		std::string text = known ? read->second : std::string();
		RowsDocument document;
		std::string problem;
		if ((known || readRowsFile(file, text, problem)) && parseRowsDocument(text, document, problem))
			problem = registerDocument(document, file, plugins);
		if (!problem.empty())
			refusals.push_back("rows file '" + file + "' refused: " + problem);
	}
	return refusals;
}

} // namespace Scan
