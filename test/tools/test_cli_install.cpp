// The installed tree, the samples and run.sh, as a user meets them: the
// program installed into a scratch prefix, reached directly, through a link
// and as a copy; the samples regenerated and scanned; run.sh given a path
// relative to where it is called from.
#include "tools/detect_runner.h"
#include "tools/tarvex-detect/exit-status.h"

#include "common/unprivileged.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using DetectRunner::Outcome;
using DetectRunner::TempDir;
using DetectRunner::slurp;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

const std::string kSamples = std::string(TARVEX_SOURCE_DIR) + "/samples";

// Each sample directory and what must be recognised there.
const std::map<std::string, std::string> kSampleGames = {
	{"agi-fanmade", "agi:agi-fanmade"},
	{"ags-unlisted", "ags:ags"},
	{"director-projector", "director:director"},
	{"glulx-blorb", "glk:glulx"},
	{"gob-babayaga", "gob:babayaga"},
	{"myst-masterpiece", "mohawk:myst"},
	{"queen-talkie", "queen:queen"},
	{"scumm-maniac-c64", "scumm:maniac"},
	{"scumm-maniac-demo", "scumm:maniac"},
	{"sky", "sky:sky"},
	{"sword1-demo", "sword1:sword1demo"},
	{"toon", "toon:toon"},
	{"touche", "touche:touche"},
	{"zcode-unlisted", "glk:zcode"},
};

// Runs `argv` in `directory` with the environment of the tests.
Outcome runIn(const std::string &directory, std::vector<std::string> argv) {
	TempDir capture;
	const std::string outPath = capture.path() + "/out";
	const std::string errPath = capture.path() + "/err";
	std::vector<char *> cargv;
	for (std::string &arg : argv)
		cargv.push_back(arg.data());
	cargv.push_back(nullptr);

	Outcome outcome;
	pid_t pid = fork();
	if (pid == 0) {
		int in = open("/dev/null", O_RDONLY);
		int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
		    chdir(directory.c_str()) != 0)
			_exit(127);
		execvp(cargv[0], cargv.data());
		_exit(127);
	}
	int wstatus = 0;
	if (pid < 0 || waitpid(pid, &wstatus, 0) != pid)
		return outcome;
	outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
	outcome.out = slurp(outPath);
	outcome.err = slurp(errPath);
	return outcome;
}

// The tree installed into a scratch prefix, once per process of the tests.
class CliInstall : public ::testing::Test {
protected:
	static void SetUpTestSuite() {
		_prefix = new TempDir();
		_installed = runIn(_prefix->path(), {TARVEX_CMAKE_COMMAND, "--install", TARVEX_BINARY_DIR, "--prefix", _prefix->path()});
	}
	static void TearDownTestSuite() {
		delete _prefix;
		_prefix = nullptr;
	}
	void SetUp() override { ASSERT_EQ(0, _installed.status) << _installed.out << _installed.err; }

	static std::string prefix() { return _prefix->path(); }
	static std::string program() { return prefix() + "/bin/tarvex-detect"; }

	static TempDir *_prefix;
	static Outcome _installed;
};

TempDir *CliInstall::_prefix = nullptr;
Outcome CliInstall::_installed;

TEST_F(CliInstall, PutsEveryProductInItsPlace) {
	const char *const paths[] = {
		"bin/tarvex-detect",
		"lib/libtarvex.so",
		"lib/tarvex/detection.so",
		"include/tarvex/common/str.h",
		"include/tarvex/engines/advancedDetector.h",
		"include/tarvex/gui/widget.h",
		"include/tarvex/base/detection/detection-export.h",
		"share/man/man1/tarvex-detect.1",
		"share/bash-completion/completions/tarvex-detect",
		"share/zsh/site-functions/_tarvex-detect",
		"share/fish/vendor_completions.d/tarvex-detect.fish",
		"share/doc/tarvex/README.md",
		"share/doc/tarvex/ROWS.md",
		"share/doc/tarvex/SCALING.md",
	};
	for (const char *path : paths)
		EXPECT_TRUE(fs::is_regular_file(prefix() + "/" + path)) << path;
	// The build tree's layout stays out of the installed one.
	EXPECT_FALSE(fs::exists(prefix() + "/bin/detection.so"));
}

// The program finds its plugin from where its file lies, whatever name it
// is called by and wherever it is called from.
TEST_F(CliInstall, FindsItsPluginDirectlyThroughALinkAndAsACopy) {
	TempDir elsewhere;
	const std::string link = elsewhere.path() + "/detect-link";
	fs::create_symlink(program(), link);
	// A copy in another tree whose lib/ is the installed one.
	fs::create_directory(elsewhere.path() + "/bin");
	fs::copy_file(program(), elsewhere.path() + "/bin/tarvex-detect");
	fs::create_directory_symlink(prefix() + "/lib", elsewhere.path() + "/lib");

	const std::string callers[] = {program(), link, elsewhere.path() + "/bin/tarvex-detect"};
	for (const std::string &caller : callers) {
		SCOPED_TRACE(caller);
		Outcome run = runIn(elsewhere.path(), {caller, "engines", "--json"});
		ASSERT_EQ(0, run.status) << run.err;
		Json engines = Json::parse(run.out);
		ASSERT_EQ(91u, engines.size());
		EXPECT_EQ("scumm", engines[0]["engineId"]);
	}
}

TEST_F(CliInstall, WithoutAPluginNamesThePlacesLookedIn) {
	TempDir lone;
	fs::create_directory(lone.path() + "/bin");
	fs::copy_file(program(), lone.path() + "/bin/tarvex-detect");
	fs::create_directory(lone.path() + "/lib");
	fs::copy_file(prefix() + "/lib/libtarvex.so", lone.path() + "/lib/libtarvex.so");

	Outcome run = runIn(lone.path(), {lone.path() + "/bin/tarvex-detect", "engines"});
	EXPECT_EQ(TarvexDetect::kExitPluginError, run.status);
	EXPECT_NE(std::string::npos, run.err.find("no detection plugin found at '" + lone.path() + "/bin/detection.so' or '" +
	                                          lone.path() + "/bin/../lib/tarvex/detection.so'"))
		<< run.err;
}

TEST_F(CliInstall, ScanOfTheSamplesDoesNotDependOnTheWorkers) {
	Outcome one = runIn(prefix(), {program(), "scan", "-r", kSamples, "-j", "1", "--json"});
	Outcome four = runIn(prefix(), {program(), "scan", "-r", kSamples, "-j", "4", "--json"});
	ASSERT_EQ(0, one.status) << one.err;
	size_t onDisk = 0;
	const Json document = Json::parse(one.out);
	for (const Json &directory : document["directories"])
		onDisk += directory["archive"].is_null() ? 1 : 0;
	EXPECT_EQ(kSampleGames.size(), onDisk);
	EXPECT_EQ(one.out, four.out);
}

TEST_F(CliInstall, ManualPageIsReadable) {
	const std::string page = slurp(prefix() + "/share/man/man1/tarvex-detect.1");
	EXPECT_EQ(0u, page.find(".TH TARVEX-DETECT 1"));
	// It sends its readers to the installed documentation.
	EXPECT_NE(std::string::npos, page.find(".I PREFIX/share/doc/tarvex/\n"));
	EXPECT_NE(std::string::npos, page.find(".SH SEE ALSO\n"));
	if (system("command -v man >/dev/null 2>&1") != 0)
		GTEST_SKIP() << "man is not installed";
	Outcome shown = runIn(prefix(), {"man", "-l", prefix() + "/share/man/man1/tarvex-detect.1"});
	EXPECT_EQ(0, shown.status) << shown.err;
	EXPECT_NE(std::string::npos, shown.out.find("tarvex-detect")) << shown.out;
}

// The packed copies in archives/ give the games their sample directories
// give, and each archive there holds some.
TEST(Samples, EveryDirectoryIsRecognised) {
	Outcome run = DetectRunner::runDetect({"scan", "--recursive", "--json", kSamples});
	ASSERT_EQ(0, run.status) << run.err;
	std::map<std::string, std::vector<std::string>> found;
	std::map<std::string, std::vector<std::string>> foundPacked; // by "ARCHIVE//DIR", the archive by its name
	const Json document = Json::parse(run.out);
	for (const Json &directory : document["directories"]) {
		const bool packed = !directory["archive"].is_null();
		const std::string name = packed ? fs::path(directory["archive"][0].get<std::string>()).filename().string() + "//" +
		                                      directory["pathInArchive"].get<std::string>()
		                                : fs::path(directory["path"].get<std::string>()).filename().string();
		for (const Json &game : directory["games"])
			(packed ? foundPacked : found)[name].push_back(game["engineId"].get<std::string>() + ":" + game["gameId"].get<std::string>());
	}
	std::set<std::string> archivesWithGames;
	for (const auto &[name, games] : foundPacked) {
		const std::string directory = name.substr(name.find("//") + 2);
		archivesWithGames.insert(name.substr(0, name.find("//")));
		ASSERT_EQ(1u, kSampleGames.count(directory)) << name;
		EXPECT_EQ(std::vector<std::string>{kSampleGames.at(directory)}, games) << name;
	}
	std::set<std::string> archives;
	for (const auto &entry : fs::directory_iterator(kSamples + "/archives")) {
		// A BIN is read through its CUE sheet.
		if (entry.path().extension() != ".bin")
			archives.insert(entry.path().filename());
	}
	EXPECT_EQ(archives, archivesWithGames);
	for (const auto &entry : fs::directory_iterator(kSamples)) {
		// archives/ holds packed copies of other samples, no sample of its own.
		if (entry.is_directory() && entry.path().filename() != "archives") {
			EXPECT_EQ(1u, kSampleGames.count(entry.path().filename())) << "no expectation for " << entry.path();
		}
	}
	for (const auto &[directory, game] : kSampleGames)
		EXPECT_EQ(std::vector<std::string>{game}, found[directory]) << directory;
}

TEST(Samples, GeneratorWritesTheCommittedBytes) {
	if (system("command -v python3 >/dev/null 2>&1") != 0)
		GTEST_SKIP() << "python3 is not installed";
	TempDir generated;
	Outcome run = runIn(generated.path(), {"python3", kSamples + "/make-samples.py", generated.path()});
	ASSERT_EQ(0, run.status) << run.err;
	size_t files = 0;
	for (const auto &entry : fs::recursive_directory_iterator(generated.path())) {
		if (!entry.is_regular_file())
			continue;
		++files;
		const std::string relative = fs::relative(entry.path(), generated.path());
		EXPECT_EQ(slurp(kSamples + "/" + relative), slurp(entry.path())) << relative;
	}
	EXPECT_GT(files, 0u);
}

// The commands `--help` lists, each with the long options its `--help` lists.
std::map<std::string, std::vector<std::string>> commandsAndOptions() {
	std::map<std::string, std::vector<std::string>> result;
	std::istringstream top(DetectRunner::runDetect({"--help"}, false).out);
	bool inCommands = false;
	for (std::string line; std::getline(top, line);) {
		if (line == "Subcommands:")
			inCommands = true;
		else if (inCommands && line.empty())
			break;
		else if (inCommands)
			result[line.substr(2, line.find(' ', 2) - 2)];
	}
	for (auto &[command, options] : result) {
		std::istringstream help(DetectRunner::runDetect({command, "--help"}, false).out);
		for (std::string line; std::getline(help, line);) {
			if (line.rfind("  -", 0) != 0)
				continue;
			std::string names = line.substr(2, line.find(' ', 2) - 2);
			for (size_t at = names.find("--"); at != std::string::npos; at = names.find("--", at + 2))
				options.push_back(names.substr(at + 2, names.find(',', at) - at - 2));
		}
	}
	return result;
}

// The manual page and the completions name every command and option the
// program has.
TEST(CliDocs, ManualPageAndCompletionsKnowEveryCommandAndOption) {
	const std::string tools = std::string(TARVEX_SOURCE_DIR) + "/tools/tarvex-detect/completions/";
	const std::string page = slurp(std::string(TARVEX_SOURCE_DIR) + "/docs/tarvex-detect.1");
	const std::string bash = slurp(tools + "tarvex-detect.bash");
	const std::string zsh = slurp(tools + "_tarvex-detect");
	const std::string fish = slurp(tools + "tarvex-detect.fish");
	const auto commands = commandsAndOptions();
	ASSERT_FALSE(commands.empty());
	for (const auto &[command, options] : commands) {
		SCOPED_TRACE(command);
		EXPECT_TRUE(page.find(".TP\n.B " + command) != std::string::npos || page.find(".TP\n.BI " + command) != std::string::npos);
		EXPECT_NE(std::string::npos, bash.find(" " + command));
		EXPECT_NE(std::string::npos, zsh.find("'" + command + ":"));
		EXPECT_NE(std::string::npos, fish.find("-a " + command + " "));
		for (const std::string &option : options) {
			SCOPED_TRACE(option);
			std::string roff;
			for (char c : "--" + option)
				roff += c == '-' ? std::string("\\-") : std::string(1, c);
			EXPECT_NE(std::string::npos, page.find(roff));
			EXPECT_NE(std::string::npos, bash.find("--" + option));
			EXPECT_NE(std::string::npos, zsh.find("--" + option));
			EXPECT_NE(std::string::npos, fish.find("-l " + option));
		}
	}
}

// run.sh, with the real set-up script, in a checkout whose build is done:
// cmake and dpkg are stand-ins that only note how they were called, and the
// program in build/ is the built one.
class RunScript : public ::testing::Test {
protected:
	void SetUp() override {
		::chmod(checkout.path().c_str(), 0755);
		for (const char *script : {"run.sh", "scripts/setup.sh"})
			checkout.file(script, slurp(std::string(TARVEX_SOURCE_DIR) + "/" + script));
		// What the build is made from, older than what was built of it.
		for (const char *source : {"CMakeLists.txt", "base/a.cpp", "common/a.cpp", "engines/a.cpp", "gui/a.cpp",
		                           "tools/tarvex-detect/a.cpp"})
			fs::last_write_time(checkout.file(source), fs::file_time_type::clock::now() - std::chrono::hours(1));
		fs::create_directory(checkout.path() + "/build");
		fs::create_symlink(TARVEX_DETECT_PATH, checkout.path() + "/build/tarvex-detect");
		checkout.file("build/libtarvex.so");
		checkout.file("build/detection.so");
		// The set-up's mark of a build that succeeded.
		checkout.file("build/.sources-built");
		checkout.file("build/setup.log", "the log of an earlier build\n");
		// Open to every user, so that a call made by another one shows too.
		const std::string calls = checkout.file("calls", "");
		::chmod(calls.c_str(), 0666);
		for (const char *tool : {"cmake", "dpkg"}) {
			const std::string shim = checkout.file(std::string("shims/") + tool,
			                                       "#!/bin/sh\necho \"" + std::string(tool) + " $*\" >>'" + calls + "'\n");
			::chmod(shim.c_str(), 0755);
		}
		games.file("shelf/touche/touche.dat", "Tarvex sample: not game data\n");
		::chmod(games.path().c_str(), 0755);
	}

	// run.sh ARGS, with the stand-ins first on the path.
	std::vector<std::string> runScript(const std::vector<std::string> &args) const {
		const char *path = std::getenv("PATH");
		std::vector<std::string> argv{"env", "PATH=" + checkout.path() + "/shims:" + (path ? path : "/usr/bin:/bin"),
		                              "bash", checkout.path() + "/run.sh"};
		argv.insert(argv.end(), args.begin(), args.end());
		return argv;
	}
	std::string calls() const { return slurp(checkout.path() + "/calls"); }

	// Runs `argv` as a user who may not write build/: user 65534 when the
	// tests run as root, else this user with build/ made read-only meanwhile.
	// False when that cannot be arranged.
	bool runWithoutWriteAccess(const std::vector<std::string> &argv, Outcome &outcome) const {
		const std::string build = checkout.path() + "/build";
		if (::geteuid() != 0) {
			::chmod(build.c_str(), 0555);
			outcome = runIn(games.path(), argv);
			::chmod(build.c_str(), 0755);
			return true;
		}
		// The child hands its outcome back through files it may write.
		TempDir handed;
		::chmod(handed.path().c_str(), 0777);
		const int status = runUnprivileged([&] {
			const Outcome run = runIn(games.path(), argv);
			handed.file("status", std::to_string(run.status));
			handed.file("out", run.out);
			handed.file("err", run.err);
			return 0;
		});
		if (status != 0)
			return false;
		outcome.status = std::stoi(slurp(handed.path() + "/status"));
		outcome.out = slurp(handed.path() + "/out");
		outcome.err = slurp(handed.path() + "/err");
		return true;
	}

	TempDir checkout;
	TempDir games;
};

TEST_F(RunScript, PathIsTakenFromTheCallersDirectory) {
	Outcome run = runIn(games.path() + "/shelf", runScript({"--json", "-j", "1", "touche"}));
	ASSERT_EQ(0, run.status) << run.err;
	Json directories = Json::parse(run.out)["directories"];
	ASSERT_EQ(1u, directories.size());
	EXPECT_EQ(fs::canonical(games.path() + "/shelf/touche").string(), directories[0]["path"]);
	EXPECT_EQ("touche", directories[0]["games"][0]["gameId"]);
}

// The tests and benchmarks are test.sh's to build.
TEST_F(RunScript, BuildsOnlyTheProgramItsLibraryAndThePlugin) {
	Outcome run = runIn(games.path(), runScript({"--json", "shelf/touche"}));
	ASSERT_EQ(0, run.status) << run.err;
	const std::string calls = this->calls();
	EXPECT_NE(std::string::npos, calls.find("cmake -S . -B build ")) << calls;
	EXPECT_NE(std::string::npos, calls.find("cmake --build build -j " + std::to_string(::sysconf(_SC_NPROCESSORS_ONLN)) +
	                                        " --target tarvex-detect tarvex detection\n"))
		<< calls;
	EXPECT_EQ(1u, DetectRunner::occurrences(calls, "cmake --build")) << calls;
}

// A user who may not write build/ is told so: the program there is run when
// no source changed since it was built, and nothing of an earlier build's
// log is shown as this run's.
TEST_F(RunScript, WithoutWriteAccessToBuildRunsOnlyAnUpToDateProgram) {
	checkout.file("build/tarvex-detect.sh", "#!/bin/sh\necho \"the program, given: $*\"\n");
	fs::remove(checkout.path() + "/build/tarvex-detect");
	fs::rename(checkout.path() + "/build/tarvex-detect.sh", checkout.path() + "/build/tarvex-detect");
	::chmod((checkout.path() + "/build/tarvex-detect").c_str(), 0755);
	struct Case {
		const char *name;
		const char *touched; // a source changed since the build, or none
		int status;
		const char *out;
		const char *says;
	};
	const Case cases[] = {
		{"up to date", nullptr, 0, "the program, given: scan shelf\n", "its program is up to date with the sources and is run"},
		{"a source changed", "engines/a.cpp", 1, "", "no program up to date with the sources is built there"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		if (c.touched)
			fs::last_write_time(checkout.path() + "/" + c.touched, fs::file_time_type::clock::now() + std::chrono::minutes(1));
		Outcome run;
		if (!runWithoutWriteAccess(runScript({"shelf"}), run))
			GTEST_SKIP() << "running as root, and the privileges of user 65534 could not be taken";
		EXPECT_EQ(c.status, run.status) << run.err;
		EXPECT_EQ(c.out, run.out);
		EXPECT_NE(std::string::npos, run.err.find(checkout.path() + "/build is not writable by ")) << run.err;
		EXPECT_NE(std::string::npos, run.err.find(c.says)) << run.err;
		EXPECT_EQ(std::string::npos, run.err.find("earlier build")) << run.err;
		EXPECT_EQ(std::string::npos, run.err.find("Permission denied")) << run.err;
		EXPECT_EQ("", calls()) << "nothing is configured or built";
	}
}

// test.sh's usage: asked for, on standard output; after an argument it does
// not know, on standard error with status 2. Neither sets anything up.
TEST(TestScript, PrintsItsUsageWhenAskedOrGivenAnUnknownArgument) {
	struct Case {
		const char *argument;
		int status;
		bool onOutput;
	};
	const Case cases[] = {{"--help", 0, true}, {"-h", 0, true}, {"--bogus", 2, false}};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.argument);
		const Outcome run = runIn(TARVEX_SOURCE_DIR, {"bash", std::string(TARVEX_SOURCE_DIR) + "/test.sh", c.argument});
		EXPECT_EQ(c.status, run.status) << run.err;
		const std::string &usage = c.onOutput ? run.out : run.err;
		EXPECT_EQ(0u, usage.find("usage: ")) << usage;
		EXPECT_NE(std::string::npos, usage.find("--sanitize")) << usage;
		EXPECT_EQ("", c.onOutput ? run.err : run.out);
	}
}

} // namespace
