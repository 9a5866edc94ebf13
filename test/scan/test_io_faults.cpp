// The recursive scan, as `scan --recursive -j 0` runs it, while one call of
// the file layer fails: the Nth open, read, stat, directory read or close
// gets EIO, EACCES or ENOMEM, is interrupted (EINTR), or reads fewer bytes
// than asked. The scan goes on; what the failure touched says why in its
// record; every other record is the one of the scan without a fault; an
// interruption or a short count changes nothing at all.
//
// The normal suite tries the calls in a seeded random order, all of the
// samples' scan and a sample of the hostile tree's, each bounded in time
// (TARVEX_FAULT_SEED fixes the seed). TARVEX_FAULT_SWEEP=full (what
// `./test.sh --fault-sweep` sets) tries every call of both with every fault.
// TARVEX_FAULT_TRIAL repeats a single trial of a report (see chosenTrial).
#include "scan/scan.h"

#include "all_modules.h"
#include "common/archive-volume.h"
#include "common/archive_writer.h"
#include "common/deep_tree.h"
#include "common/detection-scope.h"
#include "common/io_fault_plan.h"
#include "common/posix-read-stream.h"
#include "common/temp_tree.h"
#include "common/warning_log.h"
#include "tools/hostile_collection.h"
#include "tools/json_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using Common::Io::IoCall;
using Common::Io::IoFault;
using Clock = std::chrono::steady_clock;

// A directory's record as the tool would write it, and the text of its
// warnings and errors, where the reason of a failure must show.
struct Record {
	std::string json;
	std::string said;
};

struct ScanResult {
	std::map<std::string, Record> records;
	std::vector<std::string> order;
};

ScanResult scanTree(const std::string &root, const Scan::ModuleList &modules) {
	// Volumes kept open from an earlier scan would spare this one its reads.
	Common::closeArchiveVolumes();
	Scan::ScanReport report;
	Scan::scanPath(root, true, modules, report);
	ScanResult result;
	for (const Scan::DirectoryReport &directory : report.directories) {
		// Names that are not UTF-8 are kept whole in the record's pathHex.
		Record record{TarvexDetect::directoryToJson(directory).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
		              std::string()};
		for (const std::string &warning : directory.warnings)
			record.said += warning + "\n";
		for (const Scan::ModuleError &error : directory.errors)
			record.said += error.message + "\n";
		result.order.push_back(directory.path);
		result.records[directory.path] = std::move(record);
	}
	return result;
}

struct Trial {
	IoCall call;
	uint64_t nth;
	IoFault fault;
};

std::string describe(const Trial &trial) {
	return std::string(IoFaultPlan::name(trial.call)) + " #" + std::to_string(trial.nth) + ": " + IoFaultPlan::describe(trial.fault);
}

bool changesNothing(const IoFault &fault) {
	return fault.kind == IoFault::kShortCount || fault.error == EINTR;
}

bool says(const ScanResult &scan, const std::string &path, const std::string &reason) {
	const auto found = scan.records.find(path);
	return found != scan.records.end() && found->second.said.find(reason) != std::string::npos;
}

// The directory holding `location`; for an archive's top ("A.zip//"), the
// one holding the archive.
std::string holderOf(const std::string &location) {
	const bool top = location.size() > 2 && location.compare(location.size() - 2, 2, "//") == 0;
	return Scan::parentLocation(top ? location.substr(0, location.size() - 2) : location);
}

// Whether a directory above `path` (its parent, or one further up) says why.
bool anAncestorSays(const ScanResult &scan, const std::string &path, const std::string &reason) {
	for (std::string at = holderOf(path); !at.empty() && at != "/"; at = holderOf(at)) {
		if (says(scan, at, reason))
			return true;
	}
	return false;
}

// What is wrong with the scan under a fault, one line each.
std::vector<std::string> problemsOf(const ScanResult &clean, const ScanResult &faulty, const Trial &trial) {
	std::vector<std::string> problems;
	if (changesNothing(trial.fault)) {
		if (faulty.order != clean.order)
			problems.push_back("the directories reported differ");
		for (const auto &[path, record] : faulty.records) {
			const auto before = clean.records.find(path);
			if (before != clean.records.end() && before->second.json != record.json)
				problems.push_back("changed: " + record.json + "\n  was: " + before->second.json);
		}
		return problems;
	}
	const std::string reason = std::strerror(trial.fault.error);
	for (const auto &[path, record] : clean.records) {
		const auto after = faulty.records.find(path);
		if (after == faulty.records.end()) {
			if (!anAncestorSays(faulty, path, reason))
				problems.push_back("gone without a word: " + record.json);
		} else if (after->second.json != record.json && !says(faulty, path, reason)) {
			problems.push_back("changed without the reason: " + after->second.json + "\n  was: " + record.json);
		}
	}
	for (const auto &[path, record] : faulty.records) {
		if (!clean.records.count(path) && !says(faulty, path, reason))
			problems.push_back("new without the reason: " + record.json);
	}
	// A failed read always leaves a word of it, though what was read may
	// not have mattered to any module.
	if (trial.call == IoCall::kRead || trial.call == IoCall::kReadDirectory) {
		bool said = false;
		for (const auto &entry : faulty.records)
			said = said || entry.second.said.find(reason) != std::string::npos;
		if (!said)
			problems.push_back("the failed " + std::string(IoFaultPlan::name(trial.call)) + " is not warned of");
	}
	return problems;
}

// Every trial of a scan that made `counts` calls of each kind.
std::vector<Trial> everyTrial(const IoFaultPlan &counts) {
	std::vector<Trial> trials;
	for (IoCall call : {IoCall::kOpen, IoCall::kRead, IoCall::kStat, IoCall::kReadDirectory, IoCall::kClose}) {
		std::vector<IoFault> faults = {IoFaultPlan::error(EIO), IoFaultPlan::error(EACCES), IoFaultPlan::error(ENOMEM),
		                               IoFaultPlan::error(EINTR)};
		if (call == IoCall::kRead || call == IoCall::kReadDirectory)
			faults.push_back(IoFaultPlan::shortCount());
		for (uint64_t nth = 1; nth <= counts.count(call); ++nth) {
			for (const IoFault &fault : faults)
				trials.push_back({call, nth, fault});
		}
	}
	return trials;
}

// TARVEX_FAULT_TRIAL=KIND:N:FAULT (open, read, stat, readdir, close; EIO,
// EACCES, ENOMEM, EINTR, short) repeats one trial of a sweep's report, and
// prints the records it gave.
bool chosenTrial(Trial &trial) {
	const char *text = std::getenv("TARVEX_FAULT_TRIAL");
	if (!text)
		return false;
	char kind[16] = {}, fault[16] = {};
	unsigned long long nth = 0;
	if (std::sscanf(text, "%15[a-z]:%llu:%15[A-Za-z]", kind, &nth, fault) != 3)
		return false;
	const char *const kinds[] = {"open", "read", "stat", "readdir", "close"};
	for (size_t i = 0; i < std::size(kinds); ++i) {
		if (std::strcmp(kind, kinds[i]) == 0)
			trial.call = static_cast<IoCall>(i);
	}
	trial.nth = nth;
	const std::pair<const char *, IoFault> faults[] = {{"EIO", IoFaultPlan::error(EIO)}, {"EACCES", IoFaultPlan::error(EACCES)},
	                                                   {"ENOMEM", IoFaultPlan::error(ENOMEM)}, {"EINTR", IoFaultPlan::error(EINTR)},
	                                                   {"short", IoFaultPlan::shortCount()}};
	for (const auto &[name, value] : faults) {
		if (std::strcmp(fault, name) == 0)
			trial.fault = value;
	}
	return true;
}

bool fullSweep() {
	const char *mode = std::getenv("TARVEX_FAULT_SWEEP");
	return mode && std::strcmp(mode, "full") == 0;
}

unsigned sweepSeed() {
	if (const char *fixed = std::getenv("TARVEX_FAULT_SEED"))
		return static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
	return std::random_device()();
}

// How many trials a sweep makes at most, and for how long.
struct Budget {
	size_t trials;
	std::chrono::seconds time;
};

// Runs the trials (all of them, or a seeded sample within the budget), and
// reports what it covered.
void sweep(const std::string &name, const std::string &root, const Budget &budget) {
	AllModules all;
	Scan::primeModules(all.modules);
	ScanResult clean;
	std::vector<Trial> trials;
	uint64_t counts[IoFaultPlan::kKinds] = {};
	uint64_t calls = 0;
	{
		IoFaultPlan counted;
		clean = scanTree(root, all.modules);
		trials = everyTrial(counted);
		for (size_t kind = 0; kind < IoFaultPlan::kKinds; ++kind)
			counts[kind] = counted.count(static_cast<IoCall>(kind));
		calls = counted.count(IoFaultPlan::Kinds::all());
	}
	ASSERT_FALSE(trials.empty());
	{
		IoFaultPlan again;
		const ScanResult repeated = scanTree(root, all.modules);
		ASSERT_EQ(repeated.order, clean.order) << "a scan without faults is not repeatable";
		ASSERT_EQ(again.count(IoFaultPlan::Kinds::all()), calls) << "a scan without faults makes other calls when repeated";
	}
	const unsigned seed = sweepSeed();
	const size_t available = trials.size();
	Trial chosen{IoCall::kOpen, 0, IoFault()};
	const bool one = chosenTrial(chosen);
	if (one) {
		trials = {chosen};
	} else {
		// In a random order, so that a sweep cut short by its time still
		// tries every kind of call.
		std::mt19937 random(seed);
		std::shuffle(trials.begin(), trials.end(), random);
		if (trials.size() > budget.trials)
			trials.resize(budget.trials);
	}
	const Clock::time_point start = Clock::now();
	size_t made = 0;
	size_t fired = 0;
	for (const Trial &trial : trials) {
		if (Clock::now() - start > budget.time)
			break;
		ScanResult faulty;
		bool hit = false;
		{
			IoFaultPlan plan({trial.call}, trial.nth, trial.fault);
			faulty = scanTree(root, all.modules);
			hit = plan.fired();
		}
		++made;
		fired += hit;
		if (one) {
			for (const std::string &path : faulty.order)
				std::printf("%s\n", faulty.records[path].json.c_str());
		}
		const std::vector<std::string> problems = problemsOf(clean, faulty, trial);
		std::string text;
		for (const std::string &line : problems)
			text += "  " + line + "\n";
		EXPECT_TRUE(problems.empty()) << name << ", " << describe(trial) << " (seed " << seed << "):\n" << text;
	}
	const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
	std::printf("fault sweep of %s: calls open %llu, read %llu, stat %llu, directory read %llu, close %llu; "
	            "%zu of %zu trials in %.1f s (%zu hit their call), seed %u%s\n",
	            name.c_str(), static_cast<unsigned long long>(counts[0]), static_cast<unsigned long long>(counts[1]),
	            static_cast<unsigned long long>(counts[2]), static_cast<unsigned long long>(counts[3]),
	            static_cast<unsigned long long>(counts[4]), made, available, seconds, fired, seed,
	            fullSweep() ? " (full sweep)" : "");
	EXPECT_GT(made, 0u);
}

// A small collection of the hostile collection's kinds (broken files under
// names the detectors examine, entries that are no files, truncated samples,
// a link loop, awkward names, a path deeper than PATH_MAX), small enough to
// be scanned once per trial.
class SmallHostileTree {
public:
	SmallHostileTree() {
		if (!_tree.valid())
			return;
		std::mt19937 random(7);
		const std::vector<std::string> names = someDetectorNames();
		for (const std::string &name : names) {
			_tree.file("zero/" + name);
			_tree.file("short/" + name, HostileCollection::randomBytes(random, 1 + random() % 63));
			_tree.file("random/" + name, HostileCollection::randomBytes(random, 1 + random() % 4096));
		}
		const std::string touche = DetectRunner::slurp(std::string(TARVEX_SOURCE_DIR) + "/samples/touche/touche.dat");
		_tree.dir("others");
		_tree.fifo("others/touche.dat");
		_tree.link("/dev/zero", "others/queen.1");
		HostileCollection::bindSocket(_tree.path("others/sky.dnr"));
		layTruncatedSamples();
		_tree.file("loop/inner/sky.dnr");
		_tree.link("..", "loop/inner/up");
		_tree.link(".", "loop/self");
		for (const std::string &dir : {std::string("\xff"), std::string("line\nbreak"), std::string(251, 'n') + ".dir"})
			_tree.file("names/" + dir + "/touche.dat", touche);
		_tree.file("names/files/touche.dat\nforged", touche);
		for (int i = 0; i < 40; ++i)
			_tree.file("crowd/entry" + std::to_string(i) + (i % 2 ? ".dat" : ".z5"));
		_tree.dir("deep");
		_deep = std::make_unique<DeepChain>(_tree.path("deep"), 18, "touche.dat", touche, std::string(240, 'd'));
	}

	bool valid() const { return _tree.valid() && _deep && _deep->valid(); }
	const std::string &root() const { return _tree.root(); }

private:
	// The names the modules with matchers of their own look for, and every
	// twentieth of the others.
	static std::vector<std::string> someDetectorNames() {
		std::vector<std::string> names(std::begin(HostileCollection::kOwnDetectionNames), std::end(HostileCollection::kOwnDetectionNames));
		const std::vector<std::string> all = HostileCollection::detectorNames();
		for (size_t i = 0; i < all.size(); i += 20) {
			if (std::find(names.begin(), names.end(), all[i]) == names.end())
				names.push_back(all[i]);
		}
		return names;
	}
	void layTruncatedSamples() {
		HostileCollection::forEachTruncatedSample(
		    [&](const std::string &relative, const std::string &contents) { _tree.file("truncated/" + relative, contents); });
	}

	TempTree _tree;
	std::unique_ptr<DeepChain> _deep;
};

// The samples' scan makes few calls: the suite tries them all when there is
// time (not under the sanitizers), in a random order.
TEST(IoFaultSweep, SamplesScanSurvivesEveryFailedCall) {
	sweep("the samples", std::string(TARVEX_SOURCE_DIR) + "/samples",
	      fullSweep() ? Budget{SIZE_MAX, std::chrono::seconds(3600)} : Budget{SIZE_MAX, std::chrono::seconds(10)});
}

TEST(IoFaultSweep, HostileTreeScanSurvivesFailedCalls) {
	SmallHostileTree tree;
	ASSERT_TRUE(tree.valid());
	sweep("a small hostile tree", tree.root(),
	      fullSweep() ? Budget{SIZE_MAX, std::chrono::seconds(3600)} : Budget{400, std::chrono::seconds(10)});
}

// The faults the sweep found, each on a fixture of its own.

TEST(IoFaultFindings, AReadFailingInTheMiddleOfAFileIsWarnedOfOncePerScope) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("big.bin", std::string(100000, 'x'));
	WarningLog log;
	{
		Common::DetectionScope scope;
		for (int stream = 0; stream < 2; ++stream) {
			std::unique_ptr<Common::PosixReadStream> file(
				Common::PosixReadStream::open(tree.path("big.bin").c_str(), Common::PosixReadStream::kUnbuffered));
			ASSERT_TRUE(file);
			char chunk[4096];
			IoFaultPlan plan({IoCall::kRead}, 2, IoFaultPlan::error(EIO));
			EXPECT_EQ(file->read(chunk, sizeof chunk), sizeof chunk);
			EXPECT_EQ(file->read(chunk, sizeof chunk), 0u);
			EXPECT_TRUE(file->err());
			EXPECT_EQ(file->readFailure(), std::strerror(EIO));
		}
	}
	EXPECT_EQ(log.warnings, std::vector<std::string>{"cannot read 'big.bin': Input/output error"});
}

// A stat that fails for a reason other than the path's absence may hide a
// file: it is warned of as one that cannot be read; an absent one is not.
TEST(IoFaultFindings, AFileThatCannotBeExaminedBeforeItIsOpenedIsWarnedOf) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("game.dat", "synthetic");
	for (const int error : {EACCES, EIO, ENOENT}) {
		SCOPED_TRACE(std::strerror(error));
		WarningLog log;
		Common::String unreadable;
		IoFaultPlan plan({IoCall::kStat}, 1, IoFaultPlan::error(error));
		std::unique_ptr<Common::SeekableReadStream> stream(Common::FSNode(tree.path("game.dat").c_str()).createReadStream(unreadable));
		EXPECT_FALSE(stream);
		const std::string said = error == ENOENT ? std::string() : std::strerror(error);
		EXPECT_EQ(unreadable.std(), said);
		EXPECT_EQ(log.warnings, said.empty() ? std::vector<std::string>{} : std::vector<std::string>{"cannot read 'game.dat': " + said});
	}
}

// Every failed call while an archive is indexed says why: a read failing in
// the check for a spanned ZIP, in the search for the format (also the wider
// one, after the format the name says has failed), or one the library got
// past and took another format for.
TEST(IoFaultFindings, AnArchiveThatCannotBeReadSaysWhy) {
	struct Case {
		const char *name;
		std::string file;
		std::string bytes;
	};
	const std::string touche = DetectRunner::slurp(std::string(TARVEX_SOURCE_DIR) + "/samples/touche/touche.dat");
	const Case cases[] = {
		{"a ZIP", "game.zip", ArchiveWriter::zip({{"touche/touche.dat", touche, true}})},
		{"a tar under the name of a disc image", "game.iso", ArchiveWriter::tar({{"touche/touche.dat", touche}})},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		tree.file(c.file, c.bytes);
		sweep(c.name, tree.root(), Budget{SIZE_MAX, std::chrono::seconds(30)});
	}
}

// Asked again, the system may answer otherwise: the reason is that of the
// opening that failed, here twice (the question whether the path is a
// directory, then the listing), and not the answer of a third.
TEST(IoFaultFindings, ADirectoryThatCannotBeOpenedIsReportedWithTheReasonOfThatOpening) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("sub/touche.dat", "synthetic");
	AllModules all;
	const std::string sub = tree.path("sub");
	IoFaultPlan plan({IoCall::kOpen}, 1, IoFaultPlan::error(EIO), 2);
	const ScanResult scan = scanTree(sub, all.modules);
	ASSERT_EQ(scan.order, std::vector<std::string>{sub});
	EXPECT_EQ(scan.records.at(sub).said, sub + ": Input/output error\n");
}

} // namespace
