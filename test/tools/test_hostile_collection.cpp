// The built program's recursive scan over a hostile collection, with one
// worker, with four and in process: it ends in time without a crash, says
// what it could not read for the directory concerned, and exits as
// documented.
#include "tools/hostile_collection.h"

#include "common/unprivileged.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using DetectRunner::Outcome;
using Json = nlohmann::json;

// Per directory, so that a directory that hangs shows as "detection timed
// out" within the bound of the three scans together.
const char *const kDirectoryTimeout = "30";
// scanInEveryMode turns this into one deadline that the three scans share, so a slow first scan
// leaves less time for the later ones.
const std::chrono::seconds kScansBound(120);
using Clock = std::chrono::steady_clock;

// What a run is started with and checked against. The defaults name the build tree's program and
// plugin; the test replaces them when the scan runs as user 65534. unreadablePart also moves the
// expected exit status from 0 to 2.
struct Expectations {
	bool unreadablePart = false;
	std::string program = TARVEX_DETECT_PATH;
	std::string plugin = TARVEX_PLUGIN_PATH;
	std::string root;
	// Has to be longer than PATH_MAX; problemsOf reports a shorter one as a failure, because it
	// would not exercise the long path.
	std::string deepBottom;
};

// The result points into `directories`, so it is valid while that document lives. Null means there
// is no record with this path, and findsTouche and anyWarningHas both accept null, which lets
// calls be nested without a check in between.
const Json *directoryAt(const Json &directories, const std::string &path) {
	for (const Json &directory : directories) {
		if (directory["path"] == path)
			return &directory;
	}
	return nullptr;
}

// Matches a part of the warning's text. A missing record counts as a missing warning, so the
// caller reports it instead of dereferencing null.
bool anyWarningHas(const Json *directory, const std::string &text) {
	if (!directory)
		return false;
	for (const Json &warning : (*directory)["warnings"]) {
		if (warning.get<std::string>().find(text) != std::string::npos)
			return true;
	}
	return false;
}

// The directory whose path is not valid UTF-8, found by its exact bytes.
const Json *directoryWithBytes(const Json &directories, const std::string &path) {
	// The path is compared as lower-case hex, two digits a byte: "/a" becomes "2f61". The loop
	// takes unsigned char because a negative char would be widened and print as "ffffffff" instead
	// of "ff", and `digits` has room for two digits and the terminator.
	std::string hex;
	char digits[3];
	for (unsigned char c : path) {
		std::snprintf(digits, sizeof digits, "%02x", c);
		hex += digits;
	}
	for (const Json &directory : directories) {
		// A record without "pathHex" yields the empty default, which cannot equal the hex of a
		// path that is not empty.
		if (directory.value("pathHex", std::string()) == hex)
			return &directory;
	}
	return nullptr;
}

bool findsTouche(const Json *directory) {
	if (!directory)
		return false;
	for (const Json &game : (*directory)["games"]) {
		if (game["gameId"] == "touche")
			return true;
	}
	return false;
}

// What is wrong with one run, one line each; empty when nothing is.
std::vector<std::string> problemsOf(const Outcome &run, const Expectations &expected) {
	std::vector<std::string> problems;
	// The checks below need the output of a finished run, so a timeout is returned as the sole
	// problem.
	if (run.timedOut)
		return {"the scans did not end within " + std::to_string(kScansBound.count()) + " s"};
	// Sanitizer text on standard error is a problem whatever the exit status. It is added and not
	// returned, so the document is still checked afterwards.
	if (run.err.find("Sanitizer") != std::string::npos || run.err.find("runtime error") != std::string::npos)
		problems.push_back("a sanitizer reported: " + run.err.substr(0, 2000));
	// With exceptions turned off, text that is not JSON gives a discarded value, which the next
	// check turns into a problem line with the start of standard error.
	Json document = Json::parse(run.out, nullptr, false);
	if (document.is_discarded() || !document.contains("directories"))
		return {"the output is no scan document (status " + std::to_string(run.status) + "): " + run.err.substr(0, 2000)};
	const Json &directories = document["directories"];

	// Set by any error of a directory, including those accepted here. A module may fail on hostile
	// data with a message of its own; an empty message, a crash or a timeout is what counts as a
	// problem.
	bool moduleErrors = false;
	for (const Json &directory : directories) {
		for (const Json &error : directory["errors"]) {
			const std::string message = error["message"].get<std::string>();
			if (message.empty() || message.find("detection crashed") != std::string::npos ||
			    message.find("detection timed out") != std::string::npos)
				problems.push_back(directory["path"].get<std::string>() + ": " + error.dump());
			moduleErrors = true;
		}
	}
	// A module's error outweighs unreadable entries: with both present the status has to be 3,
	// with unreadable entries alone 2, and with neither 0.
	const int status = moduleErrors ? 3 : expected.unreadablePart ? 2 : 0;
	if (run.status != status)
		problems.push_back("exit status " + std::to_string(run.status) + ", expected " + std::to_string(status));

	const Json *deep = directoryAt(directories, expected.deepBottom);
	// The length check guards the test itself: if the tree came out too shallow, finding the game
	// there would prove nothing about long paths.
	if (expected.deepBottom.size() <= PATH_MAX || !findsTouche(deep))
		problems.push_back("the game below PATH_MAX levels is not found");
	// The first two names hold control characters that JSON has to escape and that must come back
	// unchanged after parsing. The third is 251 + 4 = 255 bytes, the usual limit for one file name
	// on Linux.
	for (const std::string &name : {std::string("line\nbreak"), std::string("tab\there"), std::string(251, 'n') + ".dir"}) {
		if (!findsTouche(directoryAt(directories, expected.root + "/names/" + name)))
			problems.push_back("the game in the directory '" + name + "' is not found");
	}
	// Neither byte can occur in UTF-8, and once replaced in "path" the two names would look the
	// same. That is why they are looked up by their exact bytes.
	for (const std::string &name : {std::string("\xff"), std::string("\xfe")}) {
		if (!findsTouche(directoryWithBytes(directories, expected.root + "/names/" + name)))
			problems.push_back("the game in a directory named by a byte that is not UTF-8 is not found under its name");
	}
	// One game of whatever kind is enough here; which modules match in this directory is left
	// open.
	const Json *crowd = directoryAt(directories, expected.root + "/crowd");
	if (!crowd || (*crowd)["games"].empty())
		problems.push_back("the crowded directory has no record");

	if (expected.unreadablePart) {
		const std::string unreadable = expected.root + "/unreadable/";
		// These files sit in a directory that can be listed, so it has a record of its own and the
		// refusals are expected among that record's warnings.
		const Json *files = directoryAt(directories, unreadable + "files");
		// "queen.1" is named by a table; "sky.dnr" is read by its module itself.
		for (const char *name : {"queen.1", "sky.dnr"}) {
			if (!anyWarningHas(files, std::string("cannot read '") + name + "': Permission denied"))
				problems.push_back(std::string("no warning of the unreadable '") + name + "': " + (files ? (*files)["warnings"].dump() : std::string("no record")));
		}
		// Here the names can be listed but the entries behind them cannot be examined, so the
		// expected wording is "cannot examine" and not "cannot read".
		if (!anyWarningHas(directoryAt(directories, unreadable + "unsearchable"), "cannot examine 'touche.dat': Permission denied"))
			problems.push_back("no warning of the entry of a directory that may not be searched");
		// The directory that cannot be listed is looked for by its path on standard error, not
		// among the warnings of a record.
		if (run.err.find(unreadable + "unlistable") == std::string::npos)
			problems.push_back("no message of the directory that may not be listed");
	}
	return problems;
}

std::string joined(const std::vector<std::string> &lines) {
	std::string text;
	for (const std::string &line : lines)
		text += line + "\n";
	return text;
}

// Runs one recursive JSON scan with what is left of the shared deadline as its time limit.
Outcome scan(const Expectations &expected, const char *jobs, Clock::time_point deadline) {
	DetectRunner::Launch launch;
	launch.program = expected.program;
	launch.plugin = expected.plugin;
	launch.args = {"scan", "--recursive", "--json", "--timeout", kDirectoryTimeout, "-j", jobs, expected.root};
	// The cast drops fractions, so 90.7 s left becomes 90. The lower bound of one second on the
	// next line keeps a deadline that has passed from giving a limit of zero or less.
	const auto left = std::chrono::duration_cast<std::chrono::seconds>(deadline - Clock::now());
	return DetectRunner::runDetect(launch, std::max(left, std::chrono::seconds(1)));
}

// Gives null when the output does not parse or its object has no "directories". scanInEveryMode
// relies on null to mean that there are no records yet.
Json recordsOf(const Outcome &run) {
	Json document = Json::parse(run.out, nullptr, false);
	return document.is_discarded() ? Json() : document["directories"];
}

// "1" has to stay first: its records are the ones the other modes are compared with, and the
// message names it. "0" is the scan in process, without workers.
const char *const kModes[] = {"1", "4", "0"};

// Runs the three scans; the problems of each, and whether their records agree.
std::vector<std::string> scanInEveryMode(const Expectations &expected) {
	std::vector<std::string> problems;
	Json first;
	// Taken once before the loop; computing it inside would give each scan the full bound.
	const Clock::time_point deadline = Clock::now() + kScansBound;
	for (const char *jobs : kModes) {
		const Clock::time_point started = Clock::now();
		const Outcome run = scan(expected, jobs, deadline);
		const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started);
		std::fprintf(stderr, "scan -j %s: status %d in %llds\n", jobs, run.status, static_cast<long long>(seconds.count()));
		for (const std::string &problem : problemsOf(run, expected))
			problems.push_back(std::string("-j ") + jobs + ": " + problem);
		const Json records = recordsOf(run);
		// JSON arrays compare element by element, so the modes have to agree on the order of the
		// directories as well as on their content.
		if (first.is_null())
			first = records;
		else if (records != first)
			problems.push_back(std::string("-j ") + jobs + ": the records differ from those of -j 1");
	}
	return problems;
}

// Whether user 65534 can run `program` with `plugin`; says why not on stderr.
bool unprivilegedCanRun(const std::string &program, const std::string &plugin) {
	// The callback reports through its int alone: 0 when the program ran, 1 when it did not. The
	// reason goes to standard error from inside it.
	return runUnprivileged([&] {
		DetectRunner::Launch launch;
		launch.program = program;
		launch.plugin = plugin;
		launch.args = {"engines"};
		const Outcome run = DetectRunner::runDetect(launch);
		if (run.status != 0)
			std::fprintf(stderr, "as user 65534, '%s engines' does not run: %s\n", program.c_str(), run.err.substr(0, 500).c_str());
		return run.status == 0 ? 0 : 1;
	}) == 0;
}

// The built program, library and plugin where user 65534 may run them: the
// build tree when that user may enter it, else copies in a scratch tree (a
// checkout under /root, for one, is closed to everyone else).
class UnprivilegedProgram {
public:
	// Tries the build tree first and copies just when that fails. Afterwards either unusable() is
	// empty and program() and plugin() can be launched, or unusable() holds the reason for
	// skipping the test.
	UnprivilegedProgram() {
		if (unprivilegedCanRun(_program, _plugin))
			return;
		std::fprintf(stderr, "user 65534 cannot run the build tree's program; running copies of it\n");
		namespace fs = std::filesystem;
		// Keeps the first copying error. The scratch directory is opened with mode 0755 so that
		// user 65534 can enter it and read the copies.
		std::error_code failed;
		::chmod(_copies.path().c_str(), 0755);
		// The loop stops copying after a failure, since a later successful copy would clear
		// `failed` and hide the error. The library is copied beside the program although no launch
		// names it.
		for (const char *built : {TARVEX_DETECT_PATH, TARVEX_LIBRARY_PATH, TARVEX_PLUGIN_PATH}) {
			if (!failed)
				fs::copy_file(built, _copies.path() + "/" + fs::path(built).filename().string(), failed);
		}
		// The members have to point at the copies before the second trial below, which is made
		// with them.
		_program = _copies.path() + "/" + fs::path(TARVEX_DETECT_PATH).filename().string();
		_plugin = _copies.path() + "/" + fs::path(TARVEX_PLUGIN_PATH).filename().string();
		if (failed)
			_unusable = "the program cannot be copied to '" + _copies.path() + "': " + failed.message();
		else if (!unprivilegedCanRun(_program, _plugin))
			_unusable = "user 65534 cannot run the program, nor its copy in '" + _copies.path() + "' (see above)";
	}

	// Empty when the program can be run.
	const std::string &unusable() const { return _unusable; }
	const std::string &program() const { return _program; }
	const std::string &plugin() const { return _plugin; }

private:
	std::string _program = TARVEX_DETECT_PATH;
	std::string _plugin = TARVEX_PLUGIN_PATH;
	std::string _unusable;
	// program() and plugin() may name files in this directory, so the object has to stay alive
	// until the last scan has ended.
	DetectRunner::TempDir _copies;
};

// Three situations are covered: an ordinary user scans directly; root that can drop its privileges
// scans as user 65534; root that cannot scans as root, without the unreadable entries.
TEST(HostileCollection, RecursiveScanSurvivesInEveryMode) {
	// Root may read and search everything, so the unreadable entries are only
	// telling when the scan runs as another user.
	const bool asRoot = ::geteuid() == 0;
	// A callback that does nothing shows whether privileges can be dropped. It is not run for an
	// ordinary user, who has none to drop.
	const bool canDrop = !asRoot || runUnprivileged([] { return 0; }) == 0;
	const bool unreadablePart = !asRoot || canDrop;
	if (!unreadablePart)
		std::fprintf(stderr, "running as root and the privileges of user 65534 could not be taken: "
		                     "the unreadable entries are left out\n");

	const HostileCollection::Tree tree(HostileCollection::detectorNames(), unreadablePart);
	// Without the deep chain the checks on deepBottom would be meaningless, so the test stops
	// here.
	ASSERT_TRUE(tree.deepChainMade());
	Expectations expected;
	expected.unreadablePart = unreadablePart;
	expected.root = tree.root();
	expected.deepBottom = tree.deepBottom();

	if (!asRoot || !canDrop) {
		const std::vector<std::string> problems = scanInEveryMode(expected);
		EXPECT_TRUE(problems.empty()) << joined(problems);
		return;
	}
	const UnprivilegedProgram built;
	// A program that user 65534 cannot run says nothing about the scan, so the test is skipped and
	// not failed.
	if (!built.unusable().empty())
		GTEST_SKIP() << built.unusable();
	expected.program = built.program();
	expected.plugin = built.plugin();
	// The problems are printed inside the callback because their number is what it hands back; the
	// expectation on that number is made outside it.
	const int status = runUnprivileged([&] {
		const std::vector<std::string> problems = scanInEveryMode(expected);
		std::fprintf(stderr, "%s", joined(problems).c_str());
		return static_cast<int>(problems.size());
	});
	EXPECT_EQ(status, 0) << "the scan as user 65534 had the problems printed above";
}

} // namespace
