// The host's hash map against std::unordered_map on the matcher's file-map
// workloads: building a case-insensitive name -> node map from a listing, and
// looking up the names a table asks for (half of them present, in another
// case). Both maps use the host's case-insensitive hash and comparison, so
// only the containers differ.

#include "engines/advancedDetector.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct StdIgnoreCaseHash {
	size_t operator()(const Common::String &s) const { return Common::hashit_lower(s.c_str()); }
};

typedef std::unordered_map<Common::String, Common::FSNode, StdIgnoreCaseHash, Common::IgnoreCase_EqualTo> StdFileNodeMap;

struct Workload {
	std::vector<Common::String> names;
	std::vector<Common::FSNode> nodes;
	// 1,000 names to look up: every other one is in the map, in upper case.
	std::vector<Common::String> queries;
};

Workload makeWorkload(int entries) {
	Workload workload;
	for (int i = 0; i < entries; ++i) {
		char name[32];
		std::snprintf(name, sizeof(name), "File%05d.dat", i);
		workload.names.push_back(name);
		workload.nodes.push_back(Common::FSNode(Common::String("/games/collection/") + name));
	}
	for (int i = 0; i < 1000; ++i) {
		char name[32];
		std::snprintf(name, sizeof(name), i % 2 ? "MISSING%05d.DAT" : "FILE%05d.DAT", (i * 7919) % entries);
		workload.queries.push_back(name);
	}
	return workload;
}

template <class Map>
void fill(Map &map, const Workload &workload) {
	for (size_t i = 0; i < workload.names.size(); ++i)
		map[workload.names[i]] = workload.nodes[i];
}

bool contains(const FileNodeMap &map, const Common::String &name) {
	return map.contains(name);
}

bool contains(const StdFileNodeMap &map, const Common::String &name) {
	return map.find(name) != map.end();
}

template <class Map>
void BM_FileMapBuild(benchmark::State &state) {
	const Workload workload = makeWorkload(static_cast<int>(state.range(0)));
	for (auto _ : state) {
		Map map;
		fill(map, workload);
		benchmark::DoNotOptimize(map);
	}
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

template <class Map>
void BM_FileMapLookup(benchmark::State &state) {
	const Workload workload = makeWorkload(static_cast<int>(state.range(0)));
	Map map;
	fill(map, workload);
	for (auto _ : state) {
		int hits = 0;
		for (const Common::String &query : workload.queries)
			hits += contains(map, query);
		benchmark::DoNotOptimize(hits);
	}
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(workload.queries.size()));
}

} // namespace

BENCHMARK_TEMPLATE(BM_FileMapBuild, FileNodeMap)->ArgName("entries")->Arg(30)->Arg(10000);
BENCHMARK_TEMPLATE(BM_FileMapBuild, StdFileNodeMap)->ArgName("entries")->Arg(30)->Arg(10000);
BENCHMARK_TEMPLATE(BM_FileMapLookup, FileNodeMap)->ArgName("entries")->Arg(30)->Arg(10000);
BENCHMARK_TEMPLATE(BM_FileMapLookup, StdFileNodeMap)->ArgName("entries")->Arg(30)->Arg(10000);
