// The settings file when the commands that replace it (add, panel --set)
// are killed at random moments, meet a file-size limit or a read-only
// directory, or run many at once and some of them are killed: the built
// program, as a user runs it.
//
// The kills are seeded: the seed is printed, and TARVEX_FAULT_SEED fixes it.
// The normal suite kills each command a few tens of times within a few
// seconds (fewer where the program runs slowly, as under the sanitizers);
// TARVEX_FAULT_SWEEP=full kills each a few hundred times.
#include "common/ini-file.h"

#include "common/temp_tree.h"
#include "common/unprivileged.h"
#include "tools/detect_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool fullSweep() {
	const char *sweep = std::getenv("TARVEX_FAULT_SWEEP");
	return sweep && std::string(sweep) == "full";
}

// The seed of this run's random delays, printed so that a failure can be replayed.
uint64_t faultSeed(const char *test) {
	const char *fixed = std::getenv("TARVEX_FAULT_SEED");
	const uint64_t seed = fixed && *fixed ? std::strtoull(fixed, nullptr, 10) : std::random_device()();
	std::cout << test << ": TARVEX_FAULT_SEED=" << seed << std::endl;
	return seed;
}

// How many runs a kill test makes, and for how long at most.
struct KillBudget {
	int runs;
	std::chrono::seconds time;
};

KillBudget killBudget(int normalRuns, int fullRuns) {
	return fullSweep() ? KillBudget{fullRuns, std::chrono::seconds(600)} : KillBudget{normalRuns, std::chrono::seconds(5)};
}

// Long enough that the commands' messages stay well below the file-size
// limit the full-disk test sets just above the file's size.
std::string handWritten() {
	std::string text = "# my settings, by hand\n";
	for (int line = 0; line < 64; ++line)
		text += "# note " + std::to_string(line) + ": kept exactly as written, whatever the commands do\n";
	return text + "[tarvex]\nlanguage = de\n\n[kq6-cd]\nengineid=sci\nguioptions=gameOption3 gameOption7\n";
}

const char kSettingsName[] = "tarvex.ini";
const char kLockName[] = "tarvex.ini.lock";
const mode_t kSettingsMode = 0640;

// The files beside the settings file other than it and its lock: what a
// writer left.
std::set<std::string> leftBeside(const std::string &dir) {
	std::set<std::string> names;
	for (const auto &entry : std::filesystem::directory_iterator(dir)) {
		const std::string name = entry.path().filename().string();
		if (name != kSettingsName && name != kLockName)
			names.insert(name);
	}
	return names;
}

// A settings file of known contents, mode and owner in a directory of its
// own, with game directories beside it for `add` to find.
class SettingsUnderTest {
public:
	SettingsUnderTest() {
		_tree.dir("settings");
		for (const char *game : {"games/one/touche.dat", "games/two/touche.dat"})
			_tree.file(game, "x");
		// As root, the file belongs to someone else, whose it must stay.
		_owner = ::geteuid() == 0 ? 65534 : ::geteuid();
		_group = ::geteuid() == 0 ? 65534 : ::getegid();
		reset();
	}

	bool valid() const { return _tree.valid(); }
	const TempTree &tree() const { return _tree; }
	std::string path() const { return _tree.path(std::string("settings/") + kSettingsName); }
	std::string directory() const { return _tree.path("settings"); }
	std::string contents() const { return DetectRunner::slurp(path()); }

	// The old contents again, with the mode and owner the replacement must keep.
	void reset() {
		_tree.file(std::string("settings/") + kSettingsName, handWritten());
		::chmod(path().c_str(), kSettingsMode);
		if (::geteuid() == 0)
			(void)::chown(path().c_str(), _owner, _group);
	}

	// Empty when the file has the mode and owner it was given, else what differs.
	std::string ownershipChange() const {
		struct stat st;
		if (::stat(path().c_str(), &st) != 0)
			return "the file is gone";
		std::string change;
		if ((st.st_mode & 07777) != kSettingsMode)
			change += "mode " + std::to_string(st.st_mode & 07777) + " ";
		if (st.st_uid != _owner || st.st_gid != _group)
			change += "owner " + std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid);
		return change;
	}

	DetectRunner::Launch launch(std::vector<std::string> args) const {
		DetectRunner::Launch launch;
		launch.args = {"--config", path()};
		launch.args.insert(launch.args.end(), args.begin(), args.end());
		return launch;
	}

private:
	TempTree _tree;
	uid_t _owner;
	gid_t _group;
};

// Runs the program to its end, waiting for it without the runner's polling
// pause: how long a whole run takes, or a negative time when it did not
// end with status 0.
std::chrono::microseconds timedRun(const DetectRunner::Launch &launch, const std::string &out, const std::string &err) {
	const Clock::time_point started = Clock::now();
	const pid_t pid = DetectRunner::spawnDetect(launch, out, err);
	int status = 0;
	if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
		return std::chrono::microseconds(-1);
	return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
}

// The shortest of a few whole runs, each from the state `reset` brings
// back: the first run finds nothing in the caches and takes longer.
std::chrono::microseconds runTimeOf(const DetectRunner::Launch &launch, const std::string &out, const std::string &err,
                                    const std::function<void()> &reset) {
	std::chrono::microseconds shortest = std::chrono::microseconds::max();
	for (int run = 0; run < 3; ++run) {
		reset();
		const std::chrono::microseconds time = timedRun(launch, out, err);
		if (time.count() < 0)
			return time;
		shortest = std::min(shortest, time);
	}
	return shortest;
}

struct Command {
	const char *name;
	std::vector<std::string> args; // after --config FILE; GAMES stands for the games' directory
	const char *failed;            // what a failure to change the file ends its message with
};

const std::vector<Command> kCommands{
	{"add", {"add", "--recursive", "GAMES"}, "; nothing was added\n"},
	{"panel --set", {"panel", "kq6-cd", "--set", "disable_dithering=true"}, "; nothing was saved\n"},
};

std::vector<std::string> argsFor(const Command &command, const SettingsUnderTest &settings) {
	std::vector<std::string> args = command.args;
	for (std::string &arg : args)
		if (arg == "GAMES")
			arg = settings.tree().path("games");
	return args;
}

// What the killed runs came to.
struct KillTally {
	int finished = 0; // ended before the kill
	int untouched = 0; // killed with the old file and nothing beside it
	int temporaryLeft = 0;
	int replaced = 0; // killed after the new file took the old one's place
};

class SettingsKill : public ::testing::TestWithParam<Command> {};

// Whenever the kill comes, the file is the old one or the new one, never
// a part of either, with its mode and owner; what a killed writer left
// beside it is gone after the next run, which the lock never holds up.
TEST_P(SettingsKill, LeavesTheOldOrTheNewFileAndTheNextRunCleansUp) {
	const Command &command = GetParam();
	SettingsUnderTest settings;
	ASSERT_TRUE(settings.valid());
	const DetectRunner::Launch launch = settings.launch(argsFor(command, settings));
	const std::string old = settings.contents();

	const std::string out = settings.tree().path("out");
	const std::string err = settings.tree().path("err");
	const Clock::time_point started = Clock::now();
	const std::chrono::microseconds runTime = runTimeOf(launch, out, err, [&] { settings.reset(); });
	ASSERT_GT(runTime.count(), 0) << DetectRunner::slurp(err);
	const std::string fresh = settings.contents();
	ASSERT_NE(fresh, old);
	ASSERT_EQ(settings.ownershipChange(), "");

	std::mt19937_64 random(faultSeed(command.name));
	// A little past the whole run, so that some runs end before their kill.
	std::uniform_int_distribution<int64_t> delay(0, runTime.count() * 5 / 4);
	const KillBudget budget = killBudget(150, 500);
	KillTally tally;
	int kills = 0;
	for (; kills < budget.runs && Clock::now() - started < budget.time && !HasFailure(); ++kills) {
		settings.reset();
		const std::chrono::microseconds wait(delay(random));
		const pid_t pid = DetectRunner::spawnDetect(launch, out, err);
		ASSERT_GT(pid, 0) << std::strerror(errno);
		std::this_thread::sleep_for(wait);
		::kill(pid, SIGKILL);
		int status = 0;
		ASSERT_EQ(::waitpid(pid, &status, 0), pid);
		const std::string context = "kill " + std::to_string(kills) + " after " + std::to_string(wait.count()) + " us";

		const std::string now = settings.contents();
		EXPECT_TRUE(now == old || now == fresh) << context << ": the file holds\n" << now;
		EXPECT_EQ(settings.ownershipChange(), "") << context;
		const bool left = !leftBeside(settings.directory()).empty();
		if (WIFEXITED(status))
			++tally.finished;
		else
			++(left ? tally.temporaryLeft : now == fresh ? tally.replaced : tally.untouched);

		const DetectRunner::Outcome next = DetectRunner::runDetect(launch);
		EXPECT_EQ(next.status, 0) << context << ": the next run: " << next.err;
		EXPECT_EQ(settings.contents(), fresh) << context << ": the next run";
		EXPECT_EQ(settings.ownershipChange(), "") << context << ": the next run";
		EXPECT_EQ(leftBeside(settings.directory()), std::set<std::string>()) << context << ": the next run";
	}
	std::cout << command.name << ": " << kills << " kills within a run of " << runTime.count() << " us: "
	          << tally.finished << " finished first, " << tally.untouched << " left the file untouched, "
	          << tally.temporaryLeft << " left a temporary file, " << tally.replaced << " after the replacement"
	          << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Commands, SettingsKill, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command> &info) {
	                         return std::string(info.param.name) == "add" ? "Add" : "PanelSet";
                         });

// Runs the program under a file-size limit of `limit` bytes, as a nearly
// full disk would cut its writes short, with SIGXFSZ as the system sets it:
// the exit status, or 128 and the signal that ended it.
int runUnderFileSizeLimit(const DetectRunner::Launch &launch, rlim_t limit, const std::string &out, const std::string &err) {
	std::fflush(nullptr);
	const pid_t child = ::fork();
	if (child == 0) {
		::signal(SIGXFSZ, SIG_DFL);
		const rlimit bound{limit, limit};
		if (::setrlimit(RLIMIT_FSIZE, &bound) != 0)
			::_exit(100);
		const pid_t pid = DetectRunner::spawnDetect(launch, out, err);
		int status = 0;
		if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
			::_exit(101);
		::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
	}
	int status = 0;
	if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

// A full disk: the write fails and is said, with the file and the reason;
// the old file stays whole and no temporary file is left.
TEST(SettingsFullDisk, AWriteCutShortLeavesTheOldFileAndSaysWhy) {
	for (const Command &command : kCommands) {
		SettingsUnderTest settings;
		ASSERT_TRUE(settings.valid());
		const std::string old = settings.contents();
		const std::string out = settings.tree().path("out");
		const std::string err = settings.tree().path("err");
		const int status = runUnderFileSizeLimit(settings.launch(argsFor(command, settings)), old.size() + 16, out, err);
		EXPECT_EQ(status, 5) << command.name << ": " << DetectRunner::slurp(err);
		EXPECT_NE(DetectRunner::slurp(err).find("tarvex-detect: cannot write settings file '" + settings.path() +
		                                        "': write failed: File too large" + command.failed),
		          std::string::npos)
			<< command.name << ": " << DetectRunner::slurp(err);
		EXPECT_EQ(settings.contents(), old) << command.name;
		EXPECT_EQ(settings.ownershipChange(), "") << command.name;
		EXPECT_EQ(leftBeside(settings.directory()), std::set<std::string>()) << command.name;
	}
}

// A directory the user may not write: neither the lock file (when it is
// not there yet) nor the temporary file can be made there. The old file
// stays and the message says which could not be made and why.
TEST(SettingsReadOnlyDirectory, TheOldFileStaysAndTheMessageSaysWhy) {
	struct Case {
		const char *name;
		bool lockFileThere;
		std::string message; // FILE and DIR stand for the settings file and its directory
	};
	const std::vector<Case> cases{
		{"without its lock file", false, "cannot lock the settings file 'FILE': cannot open its lock file 'FILE.lock': Permission denied"},
		{"with its lock file", true, "cannot write settings file 'FILE': cannot create a temporary file in DIR: Permission denied"},
	};
	for (const Command &command : kCommands) {
		for (const Case &entry : cases) {
			SettingsUnderTest settings;
			ASSERT_TRUE(settings.valid());
			const std::string old = settings.contents();
			// The unprivileged user reads the games and the file, and may not write beside it.
			ASSERT_EQ(::chmod(settings.tree().root().c_str(), 0755), 0);
			ASSERT_EQ(::chmod(settings.path().c_str(), 0644), 0);
			if (entry.lockFileThere)
				settings.tree().file(std::string("settings/") + kLockName, "");
			ASSERT_EQ(::chmod(settings.directory().c_str(), 0555), 0);
			std::string message = entry.message;
			for (const auto &[name, value] : {std::pair{"FILE", settings.path()}, std::pair{"DIR", settings.directory()}})
				for (size_t at = message.find(name); at != std::string::npos; at = message.find(name, at + value.size()))
					message.replace(at, std::strlen(name), value);
			const DetectRunner::Launch launch = settings.launch(argsFor(command, settings));
			const int result = runUnprivileged([&] {
				const DetectRunner::Outcome outcome = DetectRunner::runDetect(launch);
				return expectInChild(outcome.status == 5, ("exit status 5, not " + std::to_string(outcome.status)).c_str()) +
				       expectInChild(outcome.err.find("tarvex-detect: " + message + command.failed) != std::string::npos,
				                     ("the message, in: " + outcome.err).c_str());
			});
			ASSERT_EQ(::chmod(settings.directory().c_str(), 0755), 0);
			if (result == kCannotDropPrivileges)
				GTEST_SKIP() << "the privileges of user 65534 could not be taken";
			EXPECT_EQ(result, 0) << command.name << ", " << entry.name;
			EXPECT_EQ(settings.contents(), old) << command.name << ", " << entry.name;
			EXPECT_EQ(leftBeside(settings.directory()), std::set<std::string>()) << command.name << ", " << entry.name;
		}
	}
}

// Several adds at once, some of them killed: every target of a run that
// ended well is in the file, what the user wrote stays first, and the
// next add takes the lock at once and cleans up after the killed ones.
TEST(SettingsConcurrentKill, NoTargetOfARunThatEndedWellIsLost) {
	SettingsUnderTest settings;
	ASSERT_TRUE(settings.valid());
	const std::string old = settings.contents();
	std::mt19937_64 random(faultSeed("concurrent add"));
	const KillBudget budget = killBudget(10, 100);
	const int kAtOnce = 8;
	const Clock::time_point started = Clock::now();
	settings.tree().file("alone/touche.dat", "x");
	const std::chrono::microseconds runTime =
		runTimeOf(settings.launch({"add", settings.tree().path("alone")}), settings.tree().path("out"),
	              settings.tree().path("err"), [&] { settings.reset(); });
	ASSERT_GT(runTime.count(), 0) << DetectRunner::slurp(settings.tree().path("err"));
	// The runs queue for the lock: all of them take a few times as long as one.
	std::uniform_int_distribution<int64_t> delay(0, runTime.count() * kAtOnce / 2);
	int rounds = 0;
	int killed = 0;
	int endedWell = 0;
	int temporaryLeft = 0; // rounds whose last writer was killed before its rename
	for (; rounds < budget.runs && Clock::now() - started < budget.time && !HasFailure(); ++rounds) {
		settings.reset();
		const std::string round = "round" + std::to_string(rounds);
		std::vector<std::string> games;
		std::vector<pid_t> running;
		const Clock::time_point spawned = Clock::now();
		for (int i = 0; i < kAtOnce; ++i) {
			games.push_back(settings.tree().path(round + "/" + std::to_string(i)));
			settings.tree().file(round + "/" + std::to_string(i) + "/touche.dat", "x");
			const pid_t pid = DetectRunner::spawnDetect(settings.launch({"add", games.back()}),
			                                            settings.tree().path("out" + std::to_string(i)),
			                                            settings.tree().path("err" + std::to_string(i)));
			ASSERT_GT(pid, 0) << std::strerror(errno);
			running.push_back(pid);
		}
		// Half of them, chosen at random, killed within the time they all take.
		std::vector<std::pair<std::chrono::microseconds, pid_t>> kills;
		for (int i = 0; i < kAtOnce; ++i)
			if (random() % 2)
				kills.emplace_back(delay(random), running[i]);
		std::sort(kills.begin(), kills.end());
		for (const auto &[at, pid] : kills) {
			std::this_thread::sleep_until(spawned + at);
			::kill(pid, SIGKILL);
		}
		std::vector<std::string> kept;
		for (int i = 0; i < kAtOnce; ++i) {
			int status = 0;
			ASSERT_EQ(::waitpid(running[i], &status, 0), running[i]);
			if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
				kept.push_back(games[i]);
				++endedWell;
			} else if (WIFSIGNALED(status)) {
				++killed;
			} else {
				ADD_FAILURE() << round << ": add " << i << " ended with " << WEXITSTATUS(status) << ": "
				              << DetectRunner::slurp(settings.tree().path("err" + std::to_string(i)));
			}
		}
		const std::string written = settings.contents();
		EXPECT_EQ(written.substr(0, old.size()), old) << round;
		Common::INIFile file;
		ASSERT_TRUE(file.loadFromString(written.c_str())) << round << ":\n" << written;
		std::set<std::string> paths;
		for (const Common::INIFile::Section &section : file.getSections()) {
			Common::String path;
			if (file.getKey("path", section.name, path))
				paths.insert(path.std());
		}
		for (const std::string &game : kept)
			EXPECT_EQ(paths.count(game), 1u) << round << ": lost " << game << " in\n" << written;

		if (!leftBeside(settings.directory()).empty())
			++temporaryLeft;
		DetectRunner::Launch next = settings.launch({"add", "--recursive", settings.tree().path(round)});
		const DetectRunner::Outcome outcome = DetectRunner::runDetect(next);
		EXPECT_EQ(outcome.status, 0) << round << ": the next add: " << outcome.err;
		EXPECT_EQ(leftBeside(settings.directory()), std::set<std::string>()) << round << ": the next add";
		Common::INIFile after;
		ASSERT_TRUE(after.loadFromFile(settings.path().c_str())) << round;
		for (const std::string &game : games) {
			bool found = false;
			for (const Common::INIFile::Section &section : after.getSections()) {
				Common::String path;
				found = found || (after.getKey("path", section.name, path) && path.std() == game);
			}
			EXPECT_TRUE(found) << round << ": the next add lacks " << game;
		}
	}
	std::cout << "concurrent add: " << rounds << " rounds of " << kAtOnce << ": " << killed << " killed, " << endedWell
	          << " ended well, " << temporaryLeft << " rounds left a temporary file" << std::endl;
}

} // namespace
