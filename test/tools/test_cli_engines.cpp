// The engine modules as a user meets them: through the built command-line
// host and the built plugin, over small synthetic directories.
#include "common/gui-options.h"
#include "common/md5.h"
#include "common/memstream.h"
#include "common/temp_tree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Json = nlohmann::ordered_json;

class ScratchDir {
public:
	const std::string &path() const { return _tree.root(); }
	// Returns the full path, so that a caller can hand the file straight to the program, as the
	// configuration test does.
	std::string write(const std::string &name, const std::string &contents) const {
		_tree.file(name, contents);
		return _tree.path(name);
	}

private:
	TempTree _tree;
};

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string &word) {
	std::string quoted = "'";
	for (char c : word) {
		if (c == '\'')
			quoted += "'\\''";
		else
			quoted += c;
	}
	return quoted + "'";
}

struct CliRun {
	// Stays -1 when the program could not be started or did not exit normally, so it cannot be
	// mistaken for an exit status.
	int status = -1;
	std::string out;
	std::string err;
};

// Runs tarvex-detect with the built plugin and the given arguments.
CliRun runDetect(const std::vector<std::string> &args) {
	// A directory apart from the caller's, so that a scan does not come across the captured error
	// file. It must live until that file has been read.
	ScratchDir capture;
	std::string errPath = capture.path() + "/err";
	std::string command = shellQuoted(TARVEX_DETECT_PATH) + " --plugin " + shellQuoted(TARVEX_PLUGIN_PATH);
	for (const std::string &arg : args)
		command += " " + shellQuoted(arg);
	// popen carries one stream only. Sending standard error to a file keeps the JSON on standard
	// output unmixed and leaves no second pipe that could fill up and block the program.
	command += " </dev/null 2>" + shellQuoted(errPath);

	CliRun run;
	FILE *pipe = ::popen(command.c_str(), "r");
	if (!pipe) {
		run.err = "popen failed";
		return run;
	}
	char buffer[4096];
	size_t got;
	// Reads to the end of the output before pclose, which waits for the command; a command still
	// writing to a full pipe would not finish.
	while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
		run.out.append(buffer, got);
	int wstatus = ::pclose(pipe);
	// pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512.
	run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
	std::ifstream errFile(errPath);
	std::stringstream err;
	err << errFile.rdbuf();
	run.err = err.str();
	return run;
}

// The document a run printed; null (with a test failure) when it is no JSON.
Json documentOf(const CliRun &run) {
	// With exceptions off, bad input yields a discarded value instead of a throw. The null
	// returned for it has size 0, also when indexed by key, so the callers' size assertions stop
	// the test.
	Json document = Json::parse(run.out, nullptr, false);
	if (document.is_discarded()) {
		ADD_FAILURE() << "not JSON:\n" << run.out << "\nstderr:\n" << run.err;
		return Json();
	}
	return document;
}

// Binary-ish content of a given size that no table digest describes.
std::string syntheticContent(size_t size) {
	std::string content(size, '\0');
	// Gives the same bytes on every run: 3, 10, 17 and so on, repeating after 253 bytes.
	for (size_t i = 0; i < size; ++i)
		content[i] = static_cast<char>((i * 7 + 3) % 253);
	return content;
}

// Uses the library's own digest code, so the expectation pins which leading bytes are covered, not
// MD5 itself.
std::string digestOfLeadingBytes(const std::string &content, uint32_t limit) {
	Common::MemoryReadStream stream(reinterpret_cast<const uint8_t *>(content.data()), static_cast<uint32_t>(content.size()));
	return Common::computeStreamMD5AsString(stream, limit).std();
}

TEST(CliEnginesTest, ToucheIsFoundByItsDataFileAlone) {
	ScratchDir games;
	ASSERT_FALSE(games.path().empty());
	games.write("touche.dat", "any content at all");

	CliRun run = runDetect({"scan", "--json", games.path()});
	ASSERT_EQ(0, run.status) << run.err;
	Json document = documentOf(run);
	ASSERT_EQ(1u, document["directories"].size()) << run.out;
	const Json &found = document["directories"][0]["games"];
	ASSERT_EQ(1u, found.size()) << run.out;
	EXPECT_EQ("touche", found[0]["engineId"]);
	EXPECT_EQ("touche", found[0]["gameId"]);
}

TEST(CliEnginesTest, AccessFileWithTheRightNameButOtherContentIsAnUnknownVariant) {
	ScratchDir games;
	ASSERT_FALSE(games.path().empty());
	// Longer than the 5000 leading bytes that the digest covers.
	const std::string content = syntheticContent(6144);
	games.write("c00.ap", content);
	// The size is that of the whole file, 6144, while the digest stops at 5000 bytes; a digest
	// taken over everything would not match.
	const Json expectedFiles = {
		{"c00.ap", {{"size", content.size()}, {"md5", digestOfLeadingBytes(content, 5000)}, {"md5Bytes", 5000}}}};

	CliRun run = runDetect({"scan", "--engine", "access", "--json", games.path()});
	ASSERT_EQ(0, run.status) << run.err;
	Json document = documentOf(run);
	ASSERT_EQ(1u, document["directories"].size()) << run.out;
	const Json &found = document["directories"][0]["games"];
	ASSERT_FALSE(found.empty()) << run.out;
	// The number of games is left open, since several rows may name the same file, but each one
	// has to be reported as an unknown variant that cannot be added.
	for (const Json &game : found) {
		EXPECT_EQ("access", game["engineId"]);
		EXPECT_EQ("amazon", game["gameId"]);
		EXPECT_EQ(true, game["hasUnknownFiles"]);
		EXPECT_EQ(false, game["canBeAdded"]);
		EXPECT_EQ(expectedFiles, game["matchedFiles"]);
	}
}

TEST(CliEnginesTest, OptionsFollowTheTargetsStoredGuiOptions) {
	ScratchDir settings;
	ASSERT_FALSE(settings.path().empty());
	// The stored text comes from the library, so the configuration carries the flag in the form
	// the program reads back.
	const std::string stored = Common::getGameGUIOptionsDescription(GUIO_GAMEOPTION3).std();
	const std::string config = settings.write("tarvex.ini", "[tarvex]\n\n[mystery]\ngameid=hires1\nguioptions=" + stored + "\n");

	CliRun targeted = runDetect({"options", "adl", "--json", "--target", "mystery", "--config", config});
	ASSERT_EQ(0, targeted.status) << targeted.err;
	Json color = documentOf(targeted);
	// The target's one stored flag must narrow the engine's five options, listed further down, to
	// a single one.
	ASSERT_EQ(1u, color.size()) << targeted.out;
	EXPECT_EQ("color", color[0]["configKey"]);
	EXPECT_EQ("Color graphics", color[0]["label"]);
	EXPECT_EQ(true, color[0]["defaultValue"]);

	CliRun all = runDetect({"options", "adl", "--json", "--config", config});
	ASSERT_EQ(0, all.status) << all.err;
	Json options = documentOf(all);
	struct Expected {
		const char *key;
		bool defaultValue;
	};
	// "color" occurs twice with different defaults. The target above gets the one that is on by
	// default, so the key alone does not tell the options apart.
	const std::vector<Expected> expected = {
		{"ntsc", true}, {"color", false}, {"color", true}, {"scanlines", false}, {"monotext", true}};
	// Has to hold before the loop, which indexes both lists with the same i.
	ASSERT_EQ(expected.size(), options.size()) << all.out;
	for (size_t i = 0; i < expected.size(); ++i) {
		EXPECT_EQ(expected[i].key, options[i]["configKey"]) << i;
		EXPECT_EQ(expected[i].defaultValue, options[i]["defaultValue"]) << i;
	}
}

TEST(CliEnginesTest, ChannelValuesNeedNotBeBits) {
	CliRun run = runDetect({"channels", "prince", "--json"});
	ASSERT_EQ(0, run.status) << run.err;
	Json channels = documentOf(run);
	ASSERT_EQ(2u, channels.size()) << run.out;
	// Channel 0 could not be a bit in a mask, so a listing that treated the values as bits would
	// lose or alter it.
	EXPECT_EQ(0, channels[0]["channel"]);
	EXPECT_EQ("script", channels[0]["name"]);
	EXPECT_EQ(1, channels[1]["channel"]);
	EXPECT_EQ("engine", channels[1]["name"]);
}

} // namespace
