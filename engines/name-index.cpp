/*
 * Turns the file names of a listing into candidate table rows. Entering a table files its rows
 * under names in one shared map; a listing is then looked up name by name, and the hits are sorted
 * so that each table's rows lie together. Every table remembers the lists it was put in, which
 * makes removal possible without searching the whole map. The version counter ties this to the
 * results kept with file maps, which are found again once it has moved.
 */
#include "engines/name-index.h"

#include "common/punycode.h"

#include <algorithm>
#include <string>

struct NameIndex::Table {
	bool used = false;
	// A compiled table: its first row, its row size and how many modules use it.
	const void *rows = nullptr;
	uint32_t rowSize = 0;
	uint32_t modules = 0;
	// The extra rows of an engine: its id in lower case.
	bool extra = false;
	std::string engineId;
	// The lists of the names its rows stand under (a list may come more than once).
	std::vector<std::vector<IndexedRow> *> lists;
};

namespace {

std::string lowerCase(const char *text) {
	std::string lower(text ? text : "");
	for (char &c : lower)
		c = Common::asciiLower(c);
	return lower;
}

} // namespace

NameIndex &NameIndex::instance() {
	// Never destroyed: modules may leave their tables while the process ends.
	static NameIndex *index = new NameIndex();
	return *index;
}

NameIndex::NameIndex() = default;
NameIndex::~NameIndex() = default;

uint32_t NameIndex::newTable() {
	++_version;
	// Freed slots are reused before the vector grows, so a number may later denote another table
	// and must not be kept after its table is removed.
	for (uint32_t number = 0; number < _tables.size(); ++number) {
		if (!_tables[number]->used) {
			_tables[number]->used = true;
			return number;
		}
	}
	_tables.push_back(std::make_unique<Table>());
	_tables.back()->used = true;
	return static_cast<uint32_t>(_tables.size() - 1);
}

void NameIndex::enterName(Table &table, const Common::String &name, IndexedRow row) {
	std::vector<IndexedRow> &list = _names.getOrCreateVal(name);
	// Comparing with the last entry is enough to stop a double entry here, since both forms of a
	// row's name are entered one after the other.
	if (list.empty() || list.back() != row)
		list.push_back(row);
	// Only a direct repeat is skipped: first names A, B, A record A's list twice, which costs
	// removal a second pass that finds nothing.
	if (table.lists.empty() || table.lists.back() != &list)
		table.lists.push_back(&list);
}

void NameIndex::enterRows(uint32_t table, const std::vector<const char *> &firstNames) {
	for (uint32_t position = 0; position < firstNames.size(); ++position) {
		// A row that names no file never matches.
		if (!firstNames[position])
			continue;
		const Common::String name(firstNames[position]);
		const IndexedRow row{table, position};
		enterName(*_tables[table], name, row);
		if (Common::punycode_needEncode(name))
			enterName(*_tables[table], Common::punycode_encodefilename(name), row);
	}
}

uint32_t NameIndex::enterTable(const void *rows, uint32_t rowSize, const FirstNames &firstNames) {
	for (uint32_t number = 0; number < _tables.size(); ++number) {
		Table &table = *_tables[number];
		// Identity is the address and row size, not the content, so modules sharing one array
		// share a table, while equal copies at different addresses get their own.
		if (table.used && !table.extra && table.rows == rows && table.rowSize == rowSize) {
			++table.modules;
			return number;
		}
	}
	const uint32_t number = newTable();
	Table &table = *_tables[number];
	table.rows = rows;
	table.rowSize = rowSize;
	table.modules = 1;
	enterRows(number, firstNames());
	return number;
}

void NameIndex::leaveTable(uint32_t number) {
	// Extra tables are refused because they have no module count; they go only through
	// dropExtraTables.
	if (number >= _tables.size() || !_tables[number]->used || _tables[number]->extra)
		return;
	if (--_tables[number]->modules == 0)
		removeTable(number);
}

void NameIndex::removeTable(uint32_t number) {
	Table &table = *_tables[number];
	// This has to run before the reset below, which clears the record of lists; rows left behind
	// would be taken for those of the slot's next table.
	for (std::vector<IndexedRow> *list : table.lists)
		std::erase_if(*list, [number](const IndexedRow &row) { return row.table == number; });
	table = Table();
	++_version;
}

void NameIndex::dropExtraTables() {
	for (uint32_t number = 0; number < _tables.size(); ++number) {
		if (_tables[number]->used && _tables[number]->extra)
			removeTable(number);
	}
}

uint32_t NameIndex::extraTable(const char *engineId, uint64_t generation, const FirstNames &firstNames) {
	// A new generation drops the extra tables of all engines, not just the one asking; the others
	// enter again at their own next call.
	if (generation != _extraGeneration) {
		dropExtraTables();
		_extraGeneration = generation;
	}
	const std::string id = lowerCase(engineId);
	for (uint32_t number = 0; number < _tables.size(); ++number) {
		const Table &table = *_tables[number];
		if (table.used && table.extra && table.engineId == id)
			return number;
	}
	// An engine without extra rows gets no table and leaves no mark, so its names are asked for
	// again on each call.
	const std::vector<const char *> names = firstNames();
	if (names.empty())
		return kNoTable;
	const uint32_t number = newTable();
	_tables[number]->extra = true;
	_tables[number]->engineId = id;
	enterRows(number, names);
	return number;
}

std::vector<IndexedRow> NameIndex::rowsStartingIn(const FileNodeMap &files) const {
	std::vector<IndexedRow> rows;
	if (_names.empty())
		return rows;
	for (const auto &file : files) {
		const Names::const_iterator it = _names.find(file._key);
		if (it != _names.end())
			rows.insert(rows.end(), it->_value.begin(), it->_value.end());
	}
	// A row standing under both forms of its name may come twice.
	std::sort(rows.begin(), rows.end());
	// Unique removes only neighbouring duplicates, so it relies on the sort above.
	rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
	return rows;
}

std::span<const IndexedRow> rowsOfTable(const std::vector<IndexedRow> &rows, uint32_t table) {
	const auto byTable = [](const IndexedRow &a, const IndexedRow &b) { return a.table < b.table; };
	// Only table numbers are compared, so the position 0 is a filler. With rows (0,4), (2,1),
	// (2,7), (5,0), table 2 gives the middle two; kNoTable gives an empty span. The span points
	// into the given vector, which must outlive it unchanged.
	const auto range = std::equal_range(rows.begin(), rows.end(), IndexedRow{table, 0}, byTable);
	return std::span<const IndexedRow>(range.first, range.second);
}

namespace {

// The rows starting in a map of the scope, as of a version of the index.
struct RowsInMap : FileMapExtras {
	std::vector<IndexedRow> rows;
	uint64_t version = 0;
};

} // namespace

const std::vector<IndexedRow> &indexedRowsIn(const FileNodeMap &files, std::vector<IndexedRow> &own) {
	const NameIndex &index = NameIndex::instance();
	// The slot is cast to RowsInMap without a check, so nothing else may be stored there. A
	// refresh refills the same object, so a reference returned earlier then shows the new rows.
	std::unique_ptr<FileMapExtras> *slot = extrasSlotOf(files);
	if (!slot) {
		own = index.rowsStartingIn(files);
		return own;
	}
	auto *kept = static_cast<RowsInMap *>(slot->get());
	if (!kept) {
		auto fresh = std::make_unique<RowsInMap>();
		kept = fresh.get();
		kept->rows = index.rowsStartingIn(files);
		kept->version = index.version();
		*slot = std::move(fresh);
	} else if (kept->version != index.version()) {
		kept->rows = index.rowsStartingIn(files);
		kept->version = index.version();
	}
	return kept->rows;
}
