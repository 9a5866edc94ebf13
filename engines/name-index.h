#ifndef ENGINES_NAME_INDEX_H
#define ENGINES_NAME_INDEX_H

// The name index: which rows of the tables the matchers walk name a file
// first, by that file's name, ignoring case as file maps do. Matching a
// listing then costs one look-up per file of its map, however many tables
// and rows there are, and a table with no row starting with a file of the
// map is not walked at all (a row whose first file is missing never
// matches).
//
// A row stands under its first file's name as written and, when that name
// holds characters outside ASCII, under its "xn--" form too: the two forms
// findMappedFile finds a name by.
//
// A compiled table enters when a module first matches with it and is
// counted per module; it leaves with the last of them. The extra rows of an
// engine (engines/row-source.h) enter as a table of their own the first time
// the engine matches after they changed, and all leave when they change
// again. Each change of what the index holds gives it a new version: rows
// found in a map stay right while the version stays.
//
// The index is process-wide and, like the rest of detection, used from one
// thread. Modules enter their tables when first asked to detect, which the
// host's priming of the modules does before it starts any worker.

#include "common/api.h"
#include "engines/file-map-cache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// One row of an indexed table: the table's number and the row's position in it.
struct TARVEX_API IndexedRow {
	uint32_t table;
	uint32_t position;

	bool operator==(const IndexedRow &other) const = default;
	bool operator<(const IndexedRow &other) const {
		return table != other.table ? table < other.table : position < other.position;
	}
};

class TARVEX_API NameIndex {
public:
	// A table number no table has.
	static constexpr uint32_t kNoTable = UINT32_MAX;

	static NameIndex &instance();
	NameIndex();
	~NameIndex();
	NameIndex(const NameIndex &) = delete;
	NameIndex &operator=(const NameIndex &) = delete;

	// The first file's name of each row of a table, in row order (null for
	// a row naming no file); asked for only when the table enters.
	typedef std::function<std::vector<const char *>()> FirstNames;

	// Enters the compiled table known by `table` and `rowSize`, or counts
	// one more module of it when it is in already. Returns its number, valid
	// until the matching leaveTable.
	uint32_t enterTable(const void *table, uint32_t rowSize, const FirstNames &firstNames);
	void leaveTable(uint32_t table);

	// The number of the table of the extra rows of the engine `engineId` as
	// of extraRowsGeneration() `generation`, entered on the first call after
	// they changed; kNoTable when there are none.
	uint32_t extraTable(const char *engineId, uint64_t generation, const FirstNames &firstNames);

	uint64_t version() const { return _version; }

	// The rows, of every entered table, whose first file `files` holds, in
	// the order of table number and position; one look-up per file.
	std::vector<IndexedRow> rowsStartingIn(const FileNodeMap &files) const;

private:
	struct Table;
	typedef Common::HashMap<Common::String, std::vector<IndexedRow>, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> Names;

	uint32_t newTable();
	void enterRows(uint32_t table, const std::vector<const char *> &firstNames);
	void enterName(Table &table, const Common::String &name, IndexedRow row);
	void removeTable(uint32_t table);
	void dropExtraTables();

	// Names stay once entered, so that tables can keep their lists: a name
	// no table uses any more keeps an empty list.
	Names _names;
	std::vector<std::unique_ptr<Table>> _tables;
	uint64_t _extraGeneration = 0;
	uint64_t _version = 0;
};

// The rows of the index whose first file `files` holds, as
// NameIndex::rowsStartingIn finds them. For a map of the current detection
// scope they are found once per version of the index and kept with the map;
// for any other map they are found into `own`, which is returned.
TARVEX_API const std::vector<IndexedRow> &indexedRowsIn(const FileNodeMap &files, std::vector<IndexedRow> &own);

// The rows of `table` among `rows` (as rowsStartingIn orders them).
TARVEX_API std::span<const IndexedRow> rowsOfTable(const std::vector<IndexedRow> &rows, uint32_t table);

#endif
