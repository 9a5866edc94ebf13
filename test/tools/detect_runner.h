#ifndef TEST_TOOLS_DETECT_RUNNER_H
#define TEST_TOOLS_DETECT_RUNNER_H

// Runs the built tarvex-detect with the built plugin, as a user would, and
// collects what it printed and how it ended.

#include "common/temp_tree.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace DetectRunner {

struct Outcome {
	int status = -1;
	bool timedOut = false;
	std::string out;
	std::string err;
};

inline std::string slurp(const std::string &path) {
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

// A scratch tree named by its path (see common/temp_tree.h).
class TempDir {
public:
	bool valid() const { return _tree.valid(); }
	const std::string &path() const { return _tree.root(); }
	std::string file(const std::string &name, const std::string &contents = "synthetic") const {
		_tree.file(name, contents);
		return _tree.path(name);
	}

private:
	TempTree _tree;
};

struct Launch {
	std::vector<std::string> args;
	bool withPlugin = true;
	// The program and the plugin given to it: the built ones by default.
	std::string program = TARVEX_DETECT_PATH;
	std::string plugin = TARVEX_PLUGIN_PATH;
	// Whether scan, add and report may use the result cache. Tests of
	// examination run without it (--no-cache is added after the command's
	// name), so that a second scan of a tree examines it again; the cache's
	// own tests ask for it.
	bool cached = false;
	// Added to this process's environment, as "NAME=value", replacing a
	// variable of that name. Unless named here, XDG_DATA_HOME and
	// XDG_DATA_DIRS name an empty directory, so that no rows of the machine's
	// are read.
	std::vector<std::string> environment;
};

inline const std::string &emptyDataDirectory() {
	static const TempDir empty;
	return empty.path();
}

// The arguments with --no-cache after the name of a command that scans,
// unless `cached`.
inline std::vector<std::string> argumentsOf(const Launch &launch) {
	std::vector<std::string> args = launch.args;
	if (launch.cached)
		return args;
	static const char *const kValued[] = {"--color", "--colour", "--config", "--target", "-d", "--debuglevel", "--debugflags", "--rows", "--plugin"};
	for (size_t i = 0; i < args.size(); ++i) {
		if (std::find(std::begin(kValued), std::end(kValued), args[i]) != std::end(kValued)) {
			++i;
			continue;
		}
		if (!args[i].empty() && args[i][0] == '-')
			continue;
		if (args[i] == "scan" || args[i] == "add" || args[i] == "report")
			args.insert(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, "--no-cache");
		break;
	}
	return args;
}

inline std::string variableName(const std::string &assignment) {
	return assignment.substr(0, assignment.find('='));
}

// Starts tarvex-detect with standard output and error going to the files
// given; the pid, or -1 with errno set.
inline pid_t spawnDetect(const Launch &launch, const std::string &outPath, const std::string &errPath) {
	std::vector<std::string> argv{launch.program};
	if (launch.withPlugin) {
		argv.push_back("--plugin");
		argv.push_back(launch.plugin);
	}
	const std::vector<std::string> args = argumentsOf(launch);
	argv.insert(argv.end(), args.begin(), args.end());
	std::vector<char *> cargv;
	for (std::string &arg : argv)
		cargv.push_back(arg.data());
	cargv.push_back(nullptr);

	std::vector<std::string> extra = {"XDG_DATA_HOME=" + emptyDataDirectory(), "XDG_DATA_DIRS=" + emptyDataDirectory()};
	extra.insert(extra.end(), launch.environment.begin(), launch.environment.end());
	std::vector<char *> envp;
	for (char **variable = environ; *variable; ++variable) {
		const std::string name = variableName(*variable);
		if (std::none_of(extra.begin(), extra.end(), [&](const std::string &set) { return variableName(set) == name; }))
			envp.push_back(*variable);
	}
	for (size_t i = 0; i < extra.size(); ++i) {
		// A later assignment of a name wins.
		const std::string name = variableName(extra[i]);
		if (std::none_of(extra.begin() + i + 1, extra.end(), [&](const std::string &set) { return variableName(set) == name; }))
			envp.push_back(extra[i].data());
	}
	envp.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
	posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
	pid_t pid = -1;
	const int spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), envp.data());
	posix_spawn_file_actions_destroy(&actions);
	errno = spawned;
	return spawned == 0 ? pid : -1;
}

// Runs tarvex-detect to its end; kills it after `timeout`.
inline Outcome runDetect(const Launch &launch, std::chrono::seconds timeout = std::chrono::seconds(60)) {
	TempDir capture;
	std::string outPath = capture.path() + "/out";
	std::string errPath = capture.path() + "/err";
	Outcome outcome;
	if (!capture.valid()) {
		outcome.err = "no scratch directory for the output could be made";
		return outcome;
	}
	pid_t pid = spawnDetect(launch, outPath, errPath);
	if (pid < 0) {
		outcome.err = "cannot start '" + launch.program + "': " + std::strerror(errno);
		return outcome;
	}
	auto deadline = std::chrono::steady_clock::now() + timeout;
	int wstatus = 0;
	while (waitpid(pid, &wstatus, WNOHANG) == 0) {
		if (std::chrono::steady_clock::now() > deadline) {
			kill(pid, SIGKILL);
			waitpid(pid, &wstatus, 0);
			outcome.timedOut = true;
			break;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
	outcome.out = slurp(outPath);
	outcome.err = slurp(errPath);
	return outcome;
}

inline Outcome runDetect(std::vector<std::string> args, bool withPlugin = true,
                         std::chrono::seconds timeout = std::chrono::seconds(60)) {
	Launch launch;
	launch.args = std::move(args);
	launch.withPlugin = withPlugin;
	return runDetect(launch, timeout);
}

// The figures of a text scan's summary line on standard error: "N
// directories examined (M from the cache), G games found, E errors", the
// part in brackets only when some came from the cache.
struct ScanSummary {
	bool found = false;
	size_t directories = 0;
	size_t fromCache = 0;
	size_t games = 0;
	size_t errors = 0;
};

inline ScanSummary scanSummaryOf(const std::string &err) {
	ScanSummary summary;
	std::istringstream lines(err);
	for (std::string line; std::getline(lines, line);) {
		unsigned long directories = 0, fromCache = 0, games = 0, errors = 0;
		char noun[16], gameNoun[8], errorNoun[8];
		if (std::sscanf(line.c_str(), "tarvex-detect: %lu %15s examined (%lu from the cache), %lu %7s found, %lu %7s", &directories,
		                noun, &fromCache, &games, gameNoun, &errors, errorNoun) == 7 ||
		    std::sscanf(line.c_str(), "tarvex-detect: %lu %15s examined, %lu %7s found, %lu %7s", &directories, noun, &games, gameNoun,
		                &errors, errorNoun) == 6) {
			summary = ScanSummary{true, directories, fromCache, games, errors};
		}
	}
	return summary;
}

// How many times `part` stands in what the program printed.
inline size_t occurrences(const std::string &text, const std::string &part) {
	size_t count = 0;
	for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
		++count;
	return count;
}

} // namespace DetectRunner

#endif
