// One directory's detection by every module, as a scan runs it, watched
// through the file layer's observer: together the modules open each file
// at most once and examine each entry at most once.
#include "scan/scan.h"

#include "all_modules.h"
#include "common/detection-scope.h"
#include "common/file_access_log.h"
#include "common/fs-observer.h"
#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// What was touched more than once, one line each.
std::vector<std::string> repeated(const std::map<std::string, int> &counts, const char *what) {
	std::vector<std::string> lines;
	for (const auto &entry : counts) {
		if (entry.second > 1)
			lines.push_back(entry.first + ": " + what + " " + std::to_string(entry.second) + " times");
	}
	return lines;
}

// Lists the directory and asks every module about it inside one detection
// scope, as the scan of one directory does; `games` is how many they found.
std::vector<std::string> repeatedAccess(const Scan::ModuleList &modules, const std::string &directory, size_t &games) {
	FileAccessLog counter;
	Common::FSObserverGuard observing(counter);
	{
		Common::DetectionScope scope;
		Common::FSList listing;
		if (!Scan::listDirectory(directory, listing))
			return {directory + ": cannot be listed"};
		games = Scan::scanListing(directory, listing, modules).games.size();
	}
	std::map<std::string, int> stats = counter.stats;
	for (const auto &entry : counter.examined)
		stats[entry.first] += entry.second;
	std::vector<std::string> problems = repeated(counter.descriptors, "opened");
	for (const std::string &line : repeated(stats, "examined"))
		problems.push_back(line);
	return problems;
}

std::string joined(const std::vector<std::string> &lines) {
	std::string text;
	for (const std::string &line : lines)
		text += line + "\n";
	return text;
}

// Contents that differ from file to file, of a given size.
std::string filler(size_t size, unsigned seed) {
	std::string bytes(size, '\0');
	for (size_t i = 0; i < size; ++i) {
		seed = seed * 1103515245u + 12345u;
		bytes[i] = static_cast<char>(seed >> 16);
	}
	return bytes;
}

TEST(DirectoryFileAccess, EverySampleDirectoryOpensAndExaminesEachFileOnce) {
	AllModules all;
	const std::filesystem::path samples = std::filesystem::path(TARVEX_SOURCE_DIR) / "samples";
	int directories = 0;
	for (const auto &entry : std::filesystem::recursive_directory_iterator(samples)) {
		if (!entry.is_directory() || entry.is_symlink())
			continue;
		++directories;
		size_t games = 0;
		const std::vector<std::string> problems = repeatedAccess(all.modules, entry.path().string(), games);
		EXPECT_TRUE(problems.empty()) << entry.path().string() << ":\n" << joined(problems);
	}
	EXPECT_GT(directories, 0);
}

// A directory like those of the benchmark's collection, with the files of
// several games at once, so that most modules find something to read: data
// files several systems look into, files tables name, a subdirectory that
// modules descend into, a link to a file, a hidden file and filler.
TEST(DirectoryFileAccess, ACrowdedGameDirectoryOpensAndExaminesEachFileOnce) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const char *const names[] = {"touche.dat", "myst.dat",  "help.dat", "vol.cat",   "vol.dat",      "local.pak",
	                             "study.svl",  "00.LFL",    "queen.1",  "logdir",    "words.tok",    "vol.0",
	                             "story.z5",   "game.t3",   ".hidden",  "1m14a.wav", "swordres.rif", "clusters/general.clu",
	                             "data/a.dat", "data/b.tvx"};
	unsigned seed = 1;
	for (const char *name : names) {
		tree.file(std::string("game/") + name, filler(3000 + 700 * seed, seed));
		++seed;
	}
	for (int i = 0; i < 10; ++i)
		tree.file("game/fill" + std::to_string(i) + ".tvx", filler(1000 + 300 * i, 100 + i));
	tree.link("touche.dat", "game/alias.dat");

	AllModules all;
	size_t games = 0;
	const std::vector<std::string> problems = repeatedAccess(all.modules, tree.path("game"), games);
	EXPECT_TRUE(problems.empty()) << joined(problems);
	EXPECT_GT(games, 0u) << "the modules read nothing";
}

} // namespace
