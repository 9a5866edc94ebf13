#ifndef ENGINES_ROW_SOURCE_H
#define ENGINES_ROW_SOURCE_H

// Rows that the table matcher walks after a module's compiled ones: copies
// that no compiled row names and that the host learnt of at run time (see
// engines/user-rows.h). The matcher knows them only through this interface,
// from the source installed here; with none installed it walks the compiled
// rows alone.
//
// Like the rest of detection the installed source is used from one thread;
// it is meant to be installed before detection starts.

#include "common/api.h"

#include <cstdint>
#include <vector>

struct ADGameDescription;

class TARVEX_API RowSource {
public:
	// The rows for an engine id (ignoring case), in the order they are to be
	// walked. They stay valid while the source is installed and unchanged.
	virtual const std::vector<const ADGameDescription *> &rowsOf(const char *engineId) const = 0;
	// Where a row of this source was read from (a rows file's path), or
	// null when the source does not say. Valid as long as the row.
	virtual const char *originOf(const ADGameDescription *row) const = 0;

protected:
	~RowSource() = default;
};

// Installs the source of extra rows (null removes it); the caller keeps it
// alive while installed.
TARVEX_API void installExtraRowSource(const RowSource *source);
TARVEX_API const RowSource *installedExtraRowSource();

// A source calls this whenever its rows change, so that what the matcher
// derives from them is derived again.
TARVEX_API void noteExtraRowsChanged();
// Counts the changes: what was derived from the rows while this gave a
// value holds as long as it gives that value.
TARVEX_API uint64_t extraRowsGeneration();

// The extra rows of an engine id: those of the installed source, else none.
TARVEX_API const std::vector<const ADGameDescription *> &extraRowsOf(const char *engineId);
// The origin of an extra row (RowSource::originOf), null without a source.
TARVEX_API const char *extraRowOrigin(const ADGameDescription *row);

#endif
