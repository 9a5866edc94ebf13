// One directory's detection through all 91 modules of the built plugin, as
// a scan does it: list the directory, then ask every module in turn. The
// counters split the CPU time per directory into user time (the modules'
// own work, hashing included) and system time (listing, stat and reads).

#include "bench_data.h"

#include "common/fs.h"
#include "engines/plugin-loader.h"
#include "scan/scan.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

const Scan::ModuleList &allModules() {
	static PluginLoader loader;
	static const Scan::ModuleList modules = [] {
		Common::String message;
		if (!loader.load(TARVEX_PLUGIN_PATH, message))
			return Scan::ModuleList();
		return Scan::everyModule(loader.getPlugins());
	}();
	return modules;
}

double seconds(const timeval &t) {
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

void detectDirectory(benchmark::State &state, const TempTree &tree) {
	const Scan::ModuleList &modules = allModules();
	if (modules.size() != 91) {
		state.SkipWithError("the plugin did not load with its 91 modules");
		return;
	}
	const Common::FSNode directory(Common::String(tree.root().c_str()));
	rusage before;
	getrusage(RUSAGE_SELF, &before);
	for (auto _ : state) {
		Common::FSList listing;
		directory.getChildren(listing, Common::FSNode::kListAll, false);
		Scan::DirectoryReport report = Scan::scanListing(tree.root(), listing, modules);
		benchmark::DoNotOptimize(report);
	}
	rusage after;
	getrusage(RUSAGE_SELF, &after);
	const double iterations = static_cast<double>(state.iterations());
	state.counters["user_ms"] = (seconds(after.ru_utime) - seconds(before.ru_utime)) * 1e3 / iterations;
	state.counters["sys_ms"] = (seconds(after.ru_stime) - seconds(before.ru_stime)) * 1e3 / iterations;
}

void BM_DetectTypicalDirectory(benchmark::State &state) {
	detectDirectory(state, Bench::typicalGameDirectory());
}

void BM_Detect10000EntryDirectory(benchmark::State &state) {
	detectDirectory(state, Bench::largeDirectory());
}

} // namespace

BENCHMARK(BM_DetectTypicalDirectory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detect10000EntryDirectory)->Unit(benchmark::kMillisecond);
