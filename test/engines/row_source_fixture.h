#ifndef TEST_ENGINES_ROW_SOURCE_FIXTURE_H
#define TEST_ENGINES_ROW_SOURCE_FIXTURE_H

// What the tests of extra rows share: a row source of rows the test hands
// in, a guard that puts back the source installed before, and a one-file
// (or two-file) row.

#include "engines/advancedDetector.h"
#include "engines/row-source.h"

#include <map>
#include <string>
#include <vector>

namespace RowSourceFixture {

// Rows handed in by the test, by engine id as given; each row's origin is
// the one `origins` gives it, else `defaultOrigin`.
class TableSource : public RowSource {
public:
	const std::vector<const ADGameDescription *> &rowsOf(const char *engineId) const override {
		static const std::vector<const ADGameDescription *> none;
		const auto it = rows.find(engineId);
		return it == rows.end() ? none : it->second;
	}
	const char *originOf(const ADGameDescription *row) const override {
		const auto it = origins.find(row);
		return it == origins.end() ? defaultOrigin : it->second;
	}
	std::map<std::string, std::vector<const ADGameDescription *>> rows;
	std::map<const ADGameDescription *, const char *> origins;
	const char *defaultOrigin = nullptr;
};

// Puts back whatever source was installed before the test.
struct InstalledSourceGuard {
	const RowSource *saved = installedExtraRowSource();
	~InstalledSourceGuard() { installExtraRowSource(saved); }
};

// An English DOS row of `gameId` naming one file (two with `secondName`),
// each with the digest `md5` of its first bytes.
inline ADGameDescription rowOfGame(const char *gameId, const char *extra, const char *firstName, const char *md5,
                                   const char *secondName = nullptr) {
	ADGameDescription row = AD_TABLE_END_MARKER;
	row.gameId = gameId;
	row.extra = extra;
	row.files[0] = ADFileEntry{firstName, 0, md5, -1};
	if (secondName)
		row.files[1] = ADFileEntry{secondName, 0, md5, -1};
	row.language = Common::kLangEnglish;
	row.platform = Common::kPlatformDOS;
	row.guiOptions = "";
	return row;
}

} // namespace RowSourceFixture

#endif
