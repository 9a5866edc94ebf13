#ifndef ENGINES_USER_ROWS_H
#define ENGINES_USER_ROWS_H

// Rows that users add to the description tables at run time: copies they
// hold that no compiled row names. A host reads them from wherever it keeps
// them, checks them here and registers them. The registry is a row source
// (engines/row-source.h) and installs itself as the matcher's source of
// extra rows when it takes rows, so the matcher then walks an engine's user
// rows after its compiled ones, with the same decisions.
//
// Every table-driven engine takes user rows. A user row is a record of the
// engine's own row type: the common record, then the numbers the engine
// declares it appends (engines/engine-fields.h), one engine word each, so
// that an engine reading its fields from a matched row finds them there as
// in a compiled row. Engines with matchers of their own never walk a table
// and take none.
//
// The registry is process-wide and meant to be filled before detection
// starts; like the rest of detection it is used from one thread.

#include "engines/advancedDetector.h"
#include "engines/row-source.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// One identifying file of a user row; a digest is always given.
struct TARVEX_API UserRowFile {
	std::string name;
	std::string md5;
	int64_t size = -1;
	uint16_t fileType = 0; // the engine's kind of file, 0 when it gives none
};

// A row as a user describes it: codes rather than table texts.
struct TARVEX_API UserRow {
	std::string gameId;
	std::string extra;
	int32_t language = Common::UNK_LANG;
	int32_t platform = Common::kPlatformUnknown;
	uint32_t flags = 0;
	std::string guiOptions; // GUI-option code bytes
	std::vector<UserRowFile> files;
	// One word per field the engine declares (engines/engine-fields.h).
	std::vector<int64_t> engineWords;
};

// Why `module` takes no user rows, or "" when it takes them.
TARVEX_API std::string userRowsRefusal(const MetaEngineDetection &module);

// What is wrong with `row` for `module` (which takes user rows), or "".
// Besides the common record's values, the row gives exactly one engine word
// per field the engine declares, each one that the field can hold.
TARVEX_API std::string userRowProblem(const AdvancedMetaEngineDetection &module, const UserRow &row);

// The flag bit a name stands for ("demo", "cd", ..., or "bit0" to "bit31");
// false for a name the host does not know.
TARVEX_API bool parseGameFlagName(const std::string &name, uint32_t &bit);
// The names of the bits set in `flags`, lowest bit first.
TARVEX_API std::vector<std::string> gameFlagNames(uint32_t flags);

class TARVEX_API UserRowRegistry final : public RowSource {
public:
	static UserRowRegistry &instance();
	UserRowRegistry();
	~UserRowRegistry();
	UserRowRegistry(const UserRowRegistry &) = delete;
	UserRowRegistry &operator=(const UserRowRegistry &) = delete;

	// Checks every row for `module` and registers them all, or none: false
	// with "rows[INDEX]: PROBLEM" (or the module's refusal) in `problem`.
	// `origin` names where the rows were read from (a rows file's path).
	// Registered rows make the registry the installed source of extra rows;
	// it removes itself from there when it goes.
	bool add(const MetaEngineDetection &module, const std::vector<UserRow> &rows, const std::string &origin,
	         std::string &problem);

	// The rows registered for an engine id (ignoring case), in the order
	// they were added. They stay valid until clear().
	const std::vector<const ADGameDescription *> &rowsOf(const char *engineId) const override;
	const char *originOf(const ADGameDescription *row) const override;

	void clear();

private:
	struct OwnedRow;
	struct Engine {
		std::vector<std::unique_ptr<OwnedRow>> owned;
		std::vector<const ADGameDescription *> rows;
	};
	std::map<std::string, Engine> _engines; // by lower-case engine id
	std::map<const ADGameDescription *, const OwnedRow *> _byRow;
};

#endif
