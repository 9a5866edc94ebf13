/*
 * Carries description rows from JSON text into the host's registry and back out to JSON.
 * rowsFilesFor settles which paths to read and in what order; registerRowsFiles then takes each
 * file through reading, parsing and checking before UserRowRegistry::add sees its rows. Parsing
 * descends from documentsOf through rowOf to fileOf, and the first fault throws a Refusal that
 * parseWith catches, so bad input comes back as false with a problem text. In the other direction
 * rowsDocumentToJson builds the form the reader takes, and saveRowsFile stores such text under a
 * new name.
 */
#include "scan/rows.h"

#include "common/gui-options.h"
#include "common/language.h"
#include "common/platform.h"
#include "common/whole-file.h"
#include "common/xdg.h"
#include "scan/modules.h"
#include "scan/run-key.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>

namespace Scan {

namespace {

using Json = nlohmann::ordered_json;

// A rows file of a few thousand rows is well under a megabyte.
const int64_t kMaxRowsFileBytes = 8 * 1024 * 1024;
// The format nests five levels deep (list, document, rows, row, files or
// flags or words, file).
const int kMaxNesting = 8;
// A cap on copying, not the engine's own count: 64 words pass on to the registry's check, 65 are
// refused before one is copied.
const size_t kMaxEngineWords = 64;

// The keys the reader accepts at each level. rowsDocumentToJson has to stay in step with these
// lists: a key written there but absent here would make a saved file unreadable.
const char *const kDocumentKeys[] = {"engine", "rows"};
const char *const kRowKeys[] = {"gameId", "extra", "language", "platform", "flags", "guiOptions", "files", "engineWords"};
const char *const kFileKeys[] = {"name", "md5", "size", "fileType"};

// The deepest nesting of arrays and objects in a JSON text, strings skipped.
int nestingOf(const std::string &text) {
	// Runs before the parser, so it must cope with malformed text. Unbalanced brackets can make
	// the count wrong, even negative, but such text then fails in the parser.
	int depth = 0;
	int deepest = 0;
	bool inString = false;
	for (size_t i = 0; i < text.size(); ++i) {
		const char c = text[i];
		if (inString) {
			// The character after a backslash is stepped over, so an escaped quote does not end
			// the string and brackets after it stay uncounted. A backslash at the very end just
			// ends the loop.
			if (c == '\\')
				++i;
			else if (c == '"')
				inString = false;
		} else if (c == '"') {
			inString = true;
		} else if (c == '[' || c == '{') {
			// For {"rows":[{"files":[{}]}]} depth climbs 1, 2, 3, 4, 5 and the result is 5; the
			// same document inside a list gives 6, still within kMaxNesting.
			deepest = std::max(deepest, ++depth);
		} else if (c == ']' || c == '}') {
			--depth;
		}
	}
	return deepest;
}

// The reader's failure: where in the document, and what.
struct Refusal {
	// Complete when thrown: each helper puts its `where` in front, and callers extend `where` on
	// the way down, as in "[1]: rows[2]: files[0]: ". Nothing has to be added while the exception
	// travels up.
	std::string problem;
};

// Refusing unknown keys makes a misspelt optional key such as "platfrom" an error; otherwise it
// would read as an absent platform. The value must already be known to be an object, because
// items() on an array yields its indexes as keys.
template <size_t N>
void requireKnownKeys(const Json &object, const char *const (&keys)[N], const std::string &where) {
	for (const auto &item : object.items()) {
		if (std::find_if(std::begin(keys), std::end(keys), [&](const char *key) { return item.key() == key; }) == std::end(keys))
			throw Refusal{where + "unknown key \"" + item.key() + "\""};
	}
}

// Hands the value back so that the check can sit inside the requireKnownKeys call and run before
// it.
const Json &requireObject(const Json &value, const std::string &where) {
	if (!value.is_object())
		throw Refusal{where + "not an object"};
	return value;
}

// `required` demands presence, not content: a required text may still be "". An absent optional
// key and an empty text give the same result, while a JSON null is refused as not a text.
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

// An empty code means no particular language, while a code that parses to UNK_LANG is an error.
// The two must be told apart before parsing, since both would end in the same value.
int32_t languageOf(const std::string &code, const std::string &where) {
	if (code.empty())
		return Common::UNK_LANG;
	const Common::Language language = Common::parseLanguage(Common::String(code.c_str()));
	if (language == Common::UNK_LANG)
		throw Refusal{where + "unknown language code \"" + code + "\""};
	return language;
}

// Follows the same rule as languageOf: "" gives kPlatformUnknown, an unrecognised code throws.
int32_t platformOf(const std::string &code, const std::string &where) {
	if (code.empty())
		return Common::kPlatformUnknown;
	const Common::Platform platform = Common::parsePlatform(Common::String(code.c_str()));
	if (platform == Common::kPlatformUnknown)
		throw Refusal{where + "unknown platform code \"" + code + "\""};
	return platform;
}

// Flags are combined by OR, so their order and repeats make no difference. The message uses
// dump(), which also works for an entry that is not a text, such as 5.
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
	// Words are parsed one at a time so that a refusal can name the word at fault. Doubled,
	// leading or trailing spaces give empty words, which are skipped.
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
		// c_str() hands over a word only up to its first NUL, so a known word followed by a NUL
		// and more text could be accepted as the known word; the find catches that.
		if (code.empty() || word.find('\0') != std::string::npos)
			throw Refusal{where + "unknown GUI option \"" + word + "\""};
		codes += code.c_str();
	}
	return codes;
}

// -1 stands for a size that was not given, and rowsDocumentToJson writes it out as -1, so it
// survives a round trip. Numbers such as 1e3, or integers past the unsigned 64-bit range, are held
// as floating point and so are refused as not whole.
int64_t sizeOf(const Json &file, const std::string &where) {
	const auto it = file.find("size");
	if (it == file.end())
		return -1;
	if (!it->is_number_integer())
		throw Refusal{where + "\"size\" is not a whole number"};
	// Above INT64_MAX the conversion would wrap: 9223372036854775808 would turn into a negative
	// size.
	if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
		throw Refusal{where + "\"size\" is too large"};
	return it->get<int64_t>();
}

uint16_t fileTypeOf(const Json &file, const std::string &where) {
	const auto it = file.find("fileType");
	if (it == file.end())
		return 0;
	if (!it->is_number_integer())
		throw Refusal{where + "\"fileType\" is not a whole number"};
	// The parser holds a number without a minus sign as unsigned and one with it as signed, so
	// each form needs one bound: 70000 fails the first test, -1 the second.
	if (it->is_number_unsigned() ? it->get<uint64_t>() > UINT16_MAX : it->get<int64_t>() < 0)
		throw Refusal{where + "the file type " + it->dump() + " is outside 0 to 65535"};
	return static_cast<uint16_t>(it->get<uint64_t>());
}

// The digest is taken as any text here; its form is not checked at this stage.
UserRowFile fileOf(const Json &value, const std::string &where) {
	requireKnownKeys(requireObject(value, where), kFileKeys, where);
	UserRowFile file;
	file.name = stringAt(value, "name", where, true);
	file.md5 = stringAt(value, "md5", where, true);
	file.size = sizeOf(value, where);
	file.fileType = fileTypeOf(value, where);
	return file;
}

// Whole numbers that fit a 64-bit integer; the registry checks how many
// the engine takes and the range of each.
std::vector<int64_t> engineWordsOf(const Json &row, const std::string &where) {
	// An absent list and an empty one both give no words, and the writer leaves the key out in
	// both cases.
	const auto it = row.find("engineWords");
	if (it == row.end())
		return {};
	if (!it->is_array())
		throw Refusal{where + "\"engineWords\" is not a list"};
	// No engine appends more than a few words; a hostile list is not worth copying.
	if (it->size() > kMaxEngineWords)
		throw Refusal{where + "\"engineWords\" holds " + std::to_string(it->size()) + " words, more than any engine takes"};
	std::vector<int64_t> words;
	for (size_t i = 0; i < it->size(); ++i) {
		const Json &word = (*it)[i];
		const std::string at = where + "engineWords[" + std::to_string(i) + "]: ";
		if (!word.is_number_integer())
			throw Refusal{at + word.dump() + " is not a whole number"};
		// Negative words are allowed and arrive as signed, so the test concerns the unsigned form
		// alone, where a larger value would change sign in the cast below.
		if (word.is_number_unsigned() && word.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
			throw Refusal{at + word.dump() + " does not fit a 64-bit integer"};
		words.push_back(word.get<int64_t>());
	}
	return words;
}

// Fields are read in a fixed order and the first fault throws, so a row with several faults
// reports one of them. "gameId" and "files" must be present; the other keys fall back to their
// empty or unknown values.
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
	row.engineWords = engineWordsOf(value, where);
	return row;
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

// An empty "rows" list is accepted, but the key itself must be there.
RowsDocument documentOf(const Json &value, const std::string &where) {
	requireKnownKeys(requireObject(value, where), kDocumentKeys, where);
	RowsDocument document;
	document.engineId = stringAt(value, "engine", where, true);
	const auto rows = value.find("rows");
	if (rows == value.end() || !rows->is_array())
		throw Refusal{where + "\"rows\" is not a list"};
	for (size_t i = 0; i < rows->size(); ++i)
		document.rows.push_back(rowOf((*rows)[i], where + "rows[" + std::to_string(i) + "]: "));
	return document;
}

// One document, or a list of them, each named by its place in the list.
std::vector<RowsDocument> documentsOf(const Json &value) {
	// A value that is not an array goes to documentOf, which refuses it unless it is an object, so
	// a bare number or text needs no case of its own.
	if (!value.is_array())
		return {documentOf(value, "")};
	std::vector<RowsDocument> documents;
	for (size_t i = 0; i < value.size(); ++i)
		documents.push_back(documentOf(value[i], "[" + std::to_string(i) + "]: "));
	return documents;
}

// Parses with `read`, turning the parser's and the reader's failures into `problem`.
template <typename Read>
bool parseWith(const std::string &text, Read read, std::string &problem) {
	// Tested before Json::parse so that a deeply nested value is never built.
	if (nestingOf(text) > kMaxNesting) {
		problem = "nested deeper than a rows file ever is";
		return false;
	}
	try {
		// `read` assigns its output after the whole document has been converted. A Refusal
		// therefore leaves the caller's variable as it was instead of half filled.
		read(Json::parse(text));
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

// Building a std::string from a null pointer is undefined, so null becomes "", which languageOf
// and platformOf read back as unknown.
std::string codeText(const char *code) {
	return code ? code : "";
}

// The extension is compared by exact case, so "a.JSON" is not taken.
bool isRowsFileName(const std::filesystem::path &path) {
	const std::string name = path.filename().string();
	return !name.empty() && name[0] != '.' && path.extension() == ".json";
}

std::vector<std::string> rowsFilesOfDirectory(const std::string &directory) {
	std::vector<std::string> files;
	// The error_code forms keep a missing or unreadable directory from throwing: it simply yields
	// no files. An error part way ends the walk and keeps the names found so far.
	std::error_code failure;
	std::filesystem::directory_iterator it(directory, failure);
	for (; !failure && it != std::filesystem::directory_iterator(); it.increment(failure)) {
		std::error_code ignored;
		if (isRowsFileName(it->path()) && it->is_regular_file(ignored))
			files.push_back(it->path().string());
	}
	// Directory iteration has no defined order; sorting makes the order of registration
	// repeatable.
	std::sort(files.begin(), files.end());
	return files;
}

// Why the registry would refuse a document's rows, or "".
std::string documentProblem(const RowsDocument &document, const MetaEngineDetection *module) {
	if (!module)
		return "no engine '" + document.engineId + "'";
	// Must come before the cast below, which throws std::bad_cast when the module is not an
	// AdvancedMetaEngineDetection.
	std::string problem = userRowsRefusal(*module);
	if (!problem.empty())
		return problem;
	const auto &matcher = dynamic_cast<const AdvancedMetaEngineDetection &>(*module);
	for (size_t i = 0; i < document.rows.size() && problem.empty(); ++i) {
		problem = userRowProblem(matcher, document.rows[i]);
		if (!problem.empty())
			problem = "rows[" + std::to_string(i) + "]: " + problem;
	}
	return problem;
}

// A file's documents, registered or refused together: every one is checked
// before the first is registered.
std::string registerDocuments(const std::vector<RowsDocument> &documents, bool listed, const std::string &origin,
                              const PluginList &plugins) {
	// Filled in step with `documents`, so index i means the same in both. A null module makes
	// documentProblem return a problem, hence the second loop can dereference each entry.
	std::vector<const MetaEngineDetection *> modules;
	for (size_t i = 0; i < documents.size(); ++i) {
		modules.push_back(findModule(plugins, documents[i].engineId));
		const std::string problem = documentProblem(documents[i], modules.back());
		// The place prefix depends on the file's form, not its length: a list of one document
		// still reports "[0]: ".
		if (!problem.empty())
			return (listed ? "[" + std::to_string(i) + "]: " : std::string()) + problem;
	}
	for (size_t i = 0; i < documents.size(); ++i) {
		std::string problem;
		if (!UserRowRegistry::instance().add(*modules[i], documents[i].rows, origin, problem))
			return (listed ? "[" + std::to_string(i) + "]: " : std::string()) + problem;
	}
	return std::string();
}

// Uses UTC, so time zones and clock changes for summer time do not disturb the order of the names.
std::string timeStamp() {
	const std::time_t now = std::time(nullptr);
	std::tm parts{};
	::gmtime_r(&now, &parts);
	char text[32];
	std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
	return text;
}

} // namespace

bool saveRowsFile(const std::string &directory, const std::string &text, std::string &saved, std::string &problem) {
	if (directory.empty()) {
		problem = "there is no rows directory: neither XDG_DATA_HOME nor HOME is an absolute path";
		return false;
	}
	Common::String failed;
	Common::String reason;
	if (!Common::makePrivateDirectories(Common::String(directory), failed, reason)) {
		problem = reason == "not a directory" ? "'" + failed.std() + "' is not a directory"
		                                      : "cannot make the directory '" + failed.std() + "': " + reason.std();
		return false;
	}
	// The time is taken once, so each name tried shares the stem and differs in its number alone.
	const std::string stem = "report-" + timeStamp() + "-";
	const Common::String written = Common::writeNewFileAtomically(
		Common::String(directory), [&](int n) { return Common::String(stem + std::to_string(n) + ".json"); }, 9999,
		Common::String(text), reason);
	if (written.empty()) {
		problem = reason.std();
		return false;
	}
	saved = written.std();
	return true;
}

// `text` is set on success only, and the size limit gets a message of its own that states the
// bound, 8388608 bytes.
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

// On failure `document` keeps its earlier contents.
bool parseRowsDocument(const std::string &text, RowsDocument &document, std::string &problem) {
	return parseWith(text, [&](const Json &value) { document = documentOf(value, ""); }, problem);
}

bool parseRowsFile(const std::string &text, std::vector<RowsDocument> &documents, std::string &problem, bool *listed) {
	return parseWith(
		text,
		[&](const Json &value) {
			// `listed` is set after the conversion succeeds, so after a failure it still holds
			// what the caller put there.
			documents = documentsOf(value);
			if (listed)
				*listed = value.is_array();
		},
		problem);
}

Json rowsDocumentToJson(const RowsDocument &document) {
	Json rows = Json::array();
	for (const UserRow &row : document.rows) {
		Json files = Json::array();
		for (const UserRowFile &file : row.files) {
			files.push_back(Json{{"name", file.name}, {"md5", file.md5}, {"size", file.size}});
			// The reader gives 0 for an absent file type, so leaving out 0 loses nothing.
			if (file.fileType != 0)
				files.back()["fileType"] = file.fileType;
		}
		// The ordered JSON type keeps keys as inserted, so saved rows show their fields in this
		// order.
		rows.push_back(Json{
			{"gameId", row.gameId},
			{"extra", row.extra},
			{"language", codeText(Common::getLanguageCode(row.language))},
			{"platform", codeText(Common::getPlatformCode(row.platform))},
			{"flags", gameFlagNames(row.flags)},
			{"guiOptions", Common::getGameGUIOptionsDescription(Common::String(row.guiOptions.c_str())).std()},
			{"files", files},
		});
		if (!row.engineWords.empty())
			rows.back()["engineWords"] = row.engineWords;
	}
	return Json{{"engine", document.engineId}, {"rows", rows}};
}

Json rowsFileToJson(const std::vector<RowsDocument> &documents) {
	if (documents.size() == 1)
		return rowsDocumentToJson(documents.front());
	Json list = Json::array();
	for (const RowsDocument &document : documents)
		list.push_back(rowsDocumentToJson(document));
	return list;
}

std::string userRowsDirectory() {
	const Common::String base = Common::userBaseDirectory(Common::UserBaseDirectory::kData);
	// The empty base is tested first because appending to it would give "/tarvex/rows" at the root
	// of the file system.
	return base.empty() ? std::string() : base.std() + "/tarvex/rows";
}

std::vector<std::string> systemRowsDirectories() {
	std::vector<std::string> directories;
	for (const Common::String &base : Common::systemDataDirectories())
		directories.push_back(base.std() + "/tarvex/rows");
	return directories;
}

std::vector<std::string> rowsFilesFor(const std::vector<std::string> &named, bool readRowsDirectories) {
	std::vector<std::string> candidates;
	if (readRowsDirectories) {
		std::vector<std::string> directories = systemRowsDirectories();
		directories.push_back(userRowsDirectory());
		for (const std::string &directory : directories) {
			if (directory.empty())
				continue;
			const std::vector<std::string> found = rowsFilesOfDirectory(directory);
			candidates.insert(candidates.end(), found.begin(), found.end());
		}
	}
	// Named files come after those of the directories, which matters below, where the first
	// mention of a file decides its place.
	candidates.insert(candidates.end(), named.begin(), named.end());

	std::vector<std::string> files;
	std::set<std::string> seen;
	for (const std::string &file : candidates) {
		std::error_code ignored;
		// Compares resolved paths, so "./a.json", "a.json" and a symbolic link to it count as one
		// file. The spelling seen first is the one returned. When a path cannot be resolved, its
		// text as given serves instead.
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
		// Looked up by the exact string, without resolving the path: "./a.json" does not find a
		// text stored under "a.json".
		const auto given = alreadyRead.find(file);
		const bool known = given != alreadyRead.end();
		std::string text = known ? given->second : std::string();
		std::vector<RowsDocument> documents;
		bool listed = false;
		std::string problem;
		const bool read = known || readRowsFile(file, text, problem);
		// Noted for failed reads too, with `read` false, and before parsing, so a file that is
		// later refused has been noted as well.
		noteRowsFileRead(file, text, read);
		// `problem` carries the outcome of whichever step ran last: a failed read or parse leaves
		// its reason, and registration overwrites it with its own, "" on success. One refused file
		// does not stop the loop.
		if (read && parseRowsFile(text, documents, problem, &listed))
			problem = registerDocuments(documents, listed, file, plugins);
		if (!problem.empty())
			refusals.push_back("rows file '" + file + "' refused: " + problem);
	}
	return refusals;
}

} // namespace Scan
