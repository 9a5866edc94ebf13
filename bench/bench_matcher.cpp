// The table matcher over synthetic tables of 1,000 and 10,000 rows, each
// row naming one file of its own. "absent": the typical game directory,
// whose files no row names; "present": a directory holding the file of the
// last row with the content its digest names, so the whole table is walked
// and one file is hashed. BM_MatcherExtraRows hands the same rows in as
// extra rows (as rows files give them) after an empty compiled table.

#include "bench_data.h"

#include "common/md5.h"
#include "engines/advancedDetector.h"
#include "engines/row-source.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const PlainGameDescriptor kGameIds[] = {{"synthetic", "Synthetic Game"}, {nullptr, nullptr}};

const std::string kContent = "contents of the file that the last row names\n";

// A table kept alive with the strings its rows point at.
struct SyntheticTable {
	std::vector<std::string> names;
	std::vector<std::string> digests;
	std::vector<ADGameDescription> rows;
};

std::unique_ptr<SyntheticTable> makeTable(int rowCount) {
	auto table = std::make_unique<SyntheticTable>();
	for (int i = 0; i < rowCount; ++i) {
		char name[32];
		std::snprintf(name, sizeof(name), "game%05d.dat", i);
		table->names.push_back(name);
		const bool last = i == rowCount - 1;
		table->digests.push_back(last ? Common::computeMD5AsString(kContent.data(), kContent.size()).c_str()
		                              : Common::computeMD5AsString(name, sizeof(name)).c_str());
	}
	for (int i = 0; i < rowCount; ++i) {
		ADGameDescription row = {"synthetic", "", {{table->names[i].c_str(), 0, table->digests[i].c_str(), -1}, AD_LISTEND},
		                         Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, ""};
		table->rows.push_back(row);
	}
	table->rows.push_back(AD_TABLE_END_MARKER);
	return table;
}

class SyntheticDetector : public AdvancedMetaEngineDetection {
public:
	explicit SyntheticDetector(const SyntheticTable &table)
		: AdvancedMetaEngineDetection(table.rows.data(), sizeof(ADGameDescription), kGameIds) {}
	const char *getName() const override { return "Synthetic"; }
	const char *getEngineId() const override { return "synthetic"; }
	const char *getOriginalCopyright() const override { return "Synthetic games"; }
};

void BM_Matcher(benchmark::State &state) {
	const int rowCount = static_cast<int>(state.range(0));
	const bool present = state.range(1) != 0;
	const std::unique_ptr<SyntheticTable> table = makeTable(rowCount);
	const SyntheticDetector detector(*table);
	TempTree withLastFile;
	withLastFile.file(table->names.back(), kContent);
	const Common::FSList listing = present ? withLastFile.listing() : Bench::typicalGameDirectory().listing();
	size_t found = 0;
	for (auto _ : state) {
		DetectedGames games = detector.detectGames(listing);
		found = games.size();
		benchmark::DoNotOptimize(games);
	}
	if (found != (present ? 1u : 0u))
		state.SkipWithError("the synthetic table matched unexpectedly");
}

// The rows of a synthetic table as the extra rows of its engine.
class SyntheticRowSource : public RowSource {
public:
	explicit SyntheticRowSource(const SyntheticTable &table) {
		for (size_t i = 0; i + 1 < table.rows.size(); ++i)
			_rows.push_back(&table.rows[i]);
	}
	const std::vector<const ADGameDescription *> &rowsOf(const char *) const override { return _rows; }
	const char *originOf(const ADGameDescription *) const override { return nullptr; }

private:
	std::vector<const ADGameDescription *> _rows;
};

void BM_MatcherExtraRows(benchmark::State &state) {
	const int rowCount = static_cast<int>(state.range(0));
	const bool present = state.range(1) != 0;
	const std::unique_ptr<SyntheticTable> table = makeTable(rowCount);
	const ADGameDescription noRows[] = {AD_TABLE_END_MARKER};
	SyntheticTable compiled;
	compiled.rows.assign(std::begin(noRows), std::end(noRows));
	const SyntheticDetector detector(compiled);
	const SyntheticRowSource source(*table);
	const RowSource *saved = installedExtraRowSource();
	installExtraRowSource(&source);
	TempTree withLastFile;
	withLastFile.file(table->names.back(), kContent);
	const Common::FSList listing = present ? withLastFile.listing() : Bench::typicalGameDirectory().listing();
	size_t found = 0;
	for (auto _ : state) {
		DetectedGames games = detector.detectGames(listing);
		found = games.size();
		benchmark::DoNotOptimize(games);
	}
	installExtraRowSource(saved);
	if (found != (present ? 1u : 0u))
		state.SkipWithError("the extra rows matched unexpectedly");
}

} // namespace

BENCHMARK(BM_MatcherExtraRows)
	->ArgNames({"rows", "present"})
	->Args({10000, 0})
	->Args({10000, 1})
	->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_Matcher)
	->ArgNames({"rows", "present"})
	->Args({1000, 0})
	->Args({10000, 0})
	->Args({1000, 1})
	->Args({10000, 1})
	->Unit(benchmark::kMicrosecond);
