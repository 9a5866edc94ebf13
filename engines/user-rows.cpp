/*
 * Turns rows described by a user into records laid out like an engine's compiled ones and serves
 * them by engine id. A batch enters through add(), where userRowsRefusal() judges the module and
 * userRowProblem() each row, and storing starts after the whole batch has passed. Problems travel
 * as text, an empty string meaning none. OwnedRow then copies a row and builds a record whose
 * pointers lead into that copy. The registry indexes these objects by lower-case engine id and by
 * record address, and the two indexes have to be filled and emptied together.
 */
#include "engines/user-rows.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <new>

namespace {

// An MD5 digest is 128 bits, hence 32 hexadecimal digits. fileProblem() spells the number out in
// its message, so both change together.
const size_t kDigestLength = 32;

struct FlagName {
	uint32_t bit;
	const char *name;
};

// The common bits that have a meaning of their own; every other bit is
// known as "bitN".
const FlagName kFlagNames[] = {
	{kGameFlagTargetFromExtra, "targetFromExtra"},
	{kGameFlagUnsupported, "unsupported"},
	{kGameFlagWarning, "warning"},
	{kGameFlagMatchesEnglish, "matchesEnglish"},
	{kGameFlagMacFiles, "macFiles"},
	{kGameFlagExtraIsTitle, "extraIsTitle"},
	{kGameFlagCd, "cd"},
	{kGameFlagDemo, "demo"},
};

std::string lowerCase(std::string text) {
	for (char &c : text)
		c = Common::asciiLower(c);
	return text;
}

// Accepts either letter case; OwnedRow lowers it later. The cast is needed because isxdigit() is
// undefined for the negative values a plain char can hold.
bool isDigest(const std::string &text) {
	return text.size() == kDigestLength &&
	       std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Table texts are C strings: an embedded NUL would silently cut them short.
bool hasNul(const std::string &text) {
	return text.find('\0') != std::string::npos;
}

std::string engineWordsProblem(const AdvancedMetaEngineDetection &module, const std::vector<int64_t> &words) {
	const ADEngineField *fields = module.getEngineFields();
	const size_t count = engineFieldCount(fields);
	// Settled before the loop, which indexes both arrays with the same i. Two declared fields and
	// three words end the message with "; this row gives 3".
	if (words.size() != count) {
		const std::string rows = "engine '" + std::string(module.getEngineId() ? module.getEngineId() : "") + "' rows take ";
		const std::string gives = "; this row gives " + std::to_string(words.size());
		if (count == 0)
			return rows + "no engine words" + gives;
		return rows + std::to_string(count) + (count == 1 ? " engine word (" : " engine words (") + engineFieldNames(fields) + ")" +
		       gives;
	}
	for (size_t i = 0; i < count; ++i) {
		const std::string problem = engineWordProblem(fields[i], words[i]);
		if (!problem.empty())
			return "engineWords[" + std::to_string(i) + "]: " + problem;
	}
	return std::string();
}

std::string fileProblem(const UserRowFile &file, size_t index) {
	const std::string where = "files[" + std::to_string(index) + "]: ";
	if (file.name.empty())
		return where + "the file name is empty";
	if (hasNul(file.name))
		return where + "the file name contains a NUL character";
	if (!isDigest(file.md5))
		return where + "the md5 \"" + file.md5 + "\" is not 32 hexadecimal digits";
	// -1 is the default in UserRowFile and passes, as does 0; -2 is the first value refused.
	if (file.size < -1)
		return where + "the size " + std::to_string(file.size) + " is below -1";
	return std::string();
}

} // namespace

std::string userRowsRefusal(const MetaEngineDetection &module) {
	const char *engineId = module.getEngineId() ? module.getEngineId() : "";
	// The pointer form of the cast yields null for a module that is not table-driven, where the
	// reference form in add() would throw.
	const auto *matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(&module);
	if (!matcher)
		return std::string("engine '") + engineId + "' detects games with a matcher of its own and reads no rows";
	// A row type that appends fields without declaring them could not be
	// filled in: the engine would read zeros it never meant.
	if (matcher->getDescriptorSize() != sizeof(ADGameDescription) && !matcher->getEngineFields())
		return std::string("engine '") + engineId + "' keeps fields of its own in every row and declares none, so a user row cannot give them";
	return std::string();
}

std::string userRowProblem(const AdvancedMetaEngineDetection &module, const UserRow &row) {
	if (row.gameId.empty())
		return "the game id is empty";
	// The NUL test has to come first: c_str() ends at the first NUL, so "zgi" followed by NUL and
	// more text would be looked up as plain "zgi".
	if (hasNul(row.gameId) || !findPlainGameDescriptor(row.gameId.c_str(), module.getGameIdList()))
		return "engine '" + std::string(module.getEngineId() ? module.getEngineId() : "") + "' lists no game '" +
		       row.gameId + "'";
	if (hasNul(row.extra))
		return "the extra text contains a NUL character";
	// The unknown value is the default of a row that names no language, so it passes without
	// having a code; the platform below works alike.
	if (row.language != Common::UNK_LANG && !Common::getLanguageCode(row.language))
		return "unknown language code " + std::to_string(row.language);
	if (row.platform != Common::kPlatformUnknown && !Common::getPlatformCode(row.platform))
		return "unknown platform code " + std::to_string(row.platform);
	if (hasNul(row.guiOptions))
		return "the GUI options contain a NUL code";
	// OwnedRow writes its files by index without a bounds check and relies on this limit.
	if (row.files.empty() || row.files.size() > kADMaxRowFiles)
		return "a row names 1 to " + std::to_string(kADMaxRowFiles) + " files, this one " +
		       std::to_string(row.files.size());
	for (size_t i = 0; i < row.files.size(); ++i) {
		const std::string problem = fileProblem(row.files[i], i);
		if (!problem.empty())
			return problem;
	}
	return engineWordsProblem(module, row.engineWords);
}

// Matches names exactly, case included, and leaves `bit` untouched on failure. Bits with a name
// also answer to their number: "bit5" gives 1 << 5 = 32, while "bit05" is unknown.
bool parseGameFlagName(const std::string &name, uint32_t &bit) {
	for (const FlagName &flag : kFlagNames) {
		if (name == flag.name) {
			bit = flag.bit;
			return true;
		}
	}
	for (uint32_t n = 0; n < 32; ++n) {
		if (name == "bit" + std::to_string(n)) {
			bit = 1u << n;
			return true;
		}
	}
	return false;
}

// Gives names that parseGameFlagName() turns back into the same bits. Flags of 5 yield two names,
// for bits 0 and 2, and 0 yields an empty list.
std::vector<std::string> gameFlagNames(uint32_t flags) {
	std::vector<std::string> names;
	for (uint32_t n = 0; n < 32; ++n) {
		const uint32_t bit = 1u << n;
		if (!(flags & bit))
			continue;
		std::string name = "bit" + std::to_string(n);
		for (const FlagName &flag : kFlagNames) {
			if (flag.bit == bit)
				name = flag.name;
		}
		names.push_back(name);
	}
	return names;
}

// A row with the texts it points to, in storage of the engine's row size:
// zeroed, the common record at its start and the engine words at the
// offsets the engine declares, so the engine reads it as one of its own.
struct UserRowRegistry::OwnedRow {
	OwnedRow(const UserRow &source, const std::string &from, const AdvancedMetaEngineDetection &module)
		: row(source), origin(from), storage(storageWords(module.getDescriptorSize())) {
		// Done before any c_str() is taken, since assigning a string may replace the buffer a
		// pointer leads to.
		for (UserRowFile &file : row.files)
			file.md5 = lowerCase(file.md5);
		ADGameDescription &record = *new (storage.data()) ADGameDescription{};
		description = &record;
		record.gameId = row.gameId.c_str();
		record.extra = row.extra.c_str();
		for (size_t i = 0; i < row.files.size(); ++i) {
			const UserRowFile &file = row.files[i];
			record.files[i] = ADFileEntry{file.name.c_str(), file.fileType, file.md5.c_str(), file.size};
		}
		record.language = row.language;
		record.platform = row.platform;
		record.flags = row.flags;
		record.guiOptions = row.guiOptions.c_str();
		// Expects words that passed userRowProblem(), which checks their count and whether each
		// fits its field.
		writeEngineWords(module.getEngineFields(), row.engineWords, record);
	}
	// A copy's description would still point into the source's storage, and its texts into the
	// source's row.
	OwnedRow(const OwnedRow &) = delete;
	OwnedRow &operator=(const OwnedRow &) = delete;

	// Value-initialised, that is zero; aligned for any row type.
	static std::vector<std::max_align_t> storageWords(uint32_t rowSize) {
		// Rounds up to whole units: with 16-byte units, 100 bytes take (100 + 15) / 16 = 7 units.
		// The lower bound keeps room for the common record.
		const size_t bytes = std::max<size_t>(rowSize, sizeof(ADGameDescription));
		return std::vector<std::max_align_t>((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
	}

	// The record's text pointers lead into these strings, so they must stay unchanged after
	// construction.
	UserRow row;
	std::string origin;
	std::vector<std::max_align_t> storage;
	const ADGameDescription *description = nullptr;
};

// Defined here, like the destructor, because destroying the unique_ptrs in _engines needs the
// complete OwnedRow, which the header only declares.
UserRowRegistry::UserRowRegistry() = default;

UserRowRegistry::~UserRowRegistry() {
	// Another source installed in the meantime stays in place.
	if (installedExtraRowSource() == this)
		installExtraRowSource(nullptr);
}

UserRowRegistry &UserRowRegistry::instance() {
	static UserRowRegistry registry;
	return registry;
}

bool UserRowRegistry::add(const MetaEngineDetection &module, const std::vector<UserRow> &rows, const std::string &origin,
                          std::string &problem) {
	problem = userRowsRefusal(module);
	if (!problem.empty())
		return false;
	const auto &matcher = dynamic_cast<const AdvancedMetaEngineDetection &>(module);
	// A separate pass over all rows, so that a bad last row leaves the registry as it was.
	for (size_t i = 0; i < rows.size(); ++i) {
		const std::string rowProblem = userRowProblem(matcher, rows[i]);
		if (!rowProblem.empty()) {
			problem = "rows[" + std::to_string(i) + "]: " + rowProblem;
			return false;
		}
	}
	// Creates the engine's entry on first use. Rows are not compared with those already held, so
	// one added twice is kept twice.
	Engine &engine = _engines[lowerCase(module.getEngineId() ? module.getEngineId() : "")];
	for (const UserRow &row : rows) {
		// Game ids are found whatever their case; records and targets name
		// the game as the engine lists it.
		UserRow listed = row;
		// The lookup cannot come back null, because userRowProblem() made the same one above.
		listed.gameId = findPlainGameDescriptor(row.gameId.c_str(), matcher.getGameIdList())->gameId;
		engine.owned.push_back(std::make_unique<OwnedRow>(listed, origin, matcher));
		engine.rows.push_back(engine.owned.back()->description);
		_byRow[engine.rows.back()] = engine.owned.back().get();
	}
	installExtraRowSource(this);
	noteExtraRowsChanged();
	return true;
}

const std::vector<const ADGameDescription *> &UserRowRegistry::rowsOf(const char *engineId) const {
	// Gives callers without rows something to hold a reference to after the return.
	static const std::vector<const ADGameDescription *> none;
	if (!engineId || _engines.empty())
		return none;
	const auto it = _engines.find(lowerCase(engineId));
	return it == _engines.end() ? none : it->second.rows;
}

// Null both for a row the registry does not hold and for one added with an empty origin.
const char *UserRowRegistry::originOf(const ADGameDescription *row) const {
	const auto it = _byRow.find(row);
	return it == _byRow.end() || it->second->origin.empty() ? nullptr : it->second->origin.c_str();
}

// Destroys the records, so pointers from rowsOf() and originOf() end here. The registry stays
// installed as a source, now without rows.
void UserRowRegistry::clear() {
	_engines.clear();
	_byRow.clear();
	noteExtraRowsChanged();
}
