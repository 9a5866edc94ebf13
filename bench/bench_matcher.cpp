// The table matcher over synthetic tables of 1,000 and 10,000 rows, each
// row naming one file of its own. "absent": the typical game directory,
// whose files no row names; "present": a directory holding the file of the
// last row with the content its digest names, so the whole table is walked
// and one file is hashed.

#include "bench_data.h"

#include "common/md5.h"
#include "engines/advancedDetector.h"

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

} // namespace

BENCHMARK(BM_Matcher)
	->ArgNames({"rows", "present"})
	->Args({1000, 0})
	->Args({10000, 0})
	->Args({1000, 1})
	->Args({10000, 1})
	->Unit(benchmark::kMicrosecond);
