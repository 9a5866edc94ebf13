// A game copy on a FAT image mounted through FUSE: a set recorded there
// still holds after the image is unmounted and mounted again, when FAT
// numbers its inodes afresh and the device number may change too.
#include "scan/dependencies.h"

#include "all_modules.h"
#include "common/detection-scope.h"
#include "common/temp_tree.h"
#include "scan/file-system-kind.h"
#include "scan/scan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace {

const int64_t kSecondNs = 1'000'000'000;
const long kFuseMagic = 0x65735546;

// The program's path, looked for in PATH and the system directories (where
// mkfs.fat lies, which a user's PATH may lack); "" when there is none.
std::string findProgram(const std::string &name) {
	std::string directories = std::getenv("PATH") ? std::getenv("PATH") : "";
	directories += ":/usr/sbin:/sbin:/usr/bin:/bin";
	for (size_t start = 0; start <= directories.size();) {
		const size_t colon = directories.find(':', start);
		const std::string directory = directories.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
		const std::string candidate = directory + "/" + name;
		if (!directory.empty() && ::access(candidate.c_str(), X_OK) == 0)
			return candidate;
		if (colon == std::string::npos)
			break;
		start = colon + 1;
	}
	return std::string();
}

bool run(const std::string &command) {
	return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string shellQuoted(const std::string &text) {
	std::string out = "'";
	for (char c : text)
		out += c == '\'' ? std::string("'\\''") : std::string(1, c);
	return out + "'";
}

bool isFuseMount(const std::string &path) {
	struct statfs status;
	return ::statfs(path.c_str(), &status) == 0 && status.f_type == kFuseMagic;
}

// The image mounted at `mountPoint` while it lives, when mount() said so.
class FatMount {
public:
	FatMount(std::string fusefat, std::string fusermount, std::string image, std::string mountPoint)
	    : _fusefat(std::move(fusefat)), _fusermount(std::move(fusermount)), _image(std::move(image)), _mountPoint(std::move(mountPoint)) {}
	~FatMount() { unmount(); }

	bool mount() {
		_mounted = run(_fusefat + " -o rw+ " + shellQuoted(_image) + " " + shellQuoted(_mountPoint)) && isFuseMount(_mountPoint);
		return _mounted;
	}
	bool unmount() {
		if (!_mounted)
			return true;
		_mounted = !run(_fusermount + " -u " + shellQuoted(_mountPoint));
		return !_mounted;
	}

private:
	std::string _fusefat, _fusermount, _image, _mountPoint;
	bool _mounted = false;
};

struct Recorded {
	std::string dependencies;
	int64_t examinedAtNs = 0;
	bool keepable = false;
	size_t games = 0;
};

Recorded record(const Scan::ModuleList &modules, const std::string &directory) {
	Scan::DependencySet set(directory);
	Recorded result;
	{
		Common::DetectionScope scope;
		Scan::ExaminedDirectory examined(directory, true);
		Common::FSList listing;
		if (Scan::listDirectory(directory, listing))
			result.games = Scan::scanListing(directory, listing, modules).games.size();
		set.finish();
	}
	result.dependencies = set.encode();
	result.examinedAtNs = set.examinedAtNs();
	result.keepable = set.keepable();
	return result;
}

std::vector<uint64_t> inodesOf(const std::string &directory) {
	std::vector<uint64_t> inodes;
	for (const auto &entry : std::filesystem::directory_iterator(directory)) {
		struct stat status;
		if (::stat(entry.path().c_str(), &status) == 0)
			inodes.push_back(status.st_ino);
	}
	return inodes;
}

TEST(DependenciesOnFuse, FatImageRemountedStillHolds) {
	const std::string mkfs = findProgram("mkfs.fat");
	const std::string fusefat = findProgram("fusefat");
	std::string fusermount = findProgram("fusermount3");
	if (fusermount.empty())
		fusermount = findProgram("fusermount");
	if (mkfs.empty() || fusefat.empty() || fusermount.empty())
		GTEST_SKIP() << "needs mkfs.fat (dosfstools), fusefat and fusermount; missing: " << (mkfs.empty() ? "mkfs.fat " : "")
		             << (fusefat.empty() ? "fusefat " : "") << (fusermount.empty() ? "fusermount" : "");
	const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
	if (fuse < 0)
		GTEST_SKIP() << "/dev/fuse cannot be opened: " << std::strerror(errno);
	::close(fuse);

	TempTree tree;
	const std::string image = tree.path("card.img");
	const std::string mountPoint = tree.path("card");
	tree.dir("card");
	{
		std::FILE *file = std::fopen(image.c_str(), "wb");
		ASSERT_TRUE(file);
		ASSERT_EQ(::ftruncate(::fileno(file), 16 << 20), 0);
		std::fclose(file);
	}
	ASSERT_TRUE(run(mkfs + " " + shellQuoted(image))) << "mkfs.fat failed";
	FatMount card(fusefat, fusermount, image, mountPoint);
	if (!card.mount())
		GTEST_SKIP() << "fusefat could not mount the image (no FUSE here?)";

	const std::filesystem::path sample = std::filesystem::path(TARVEX_SOURCE_DIR) / "samples" / "gob-babayaga";
	// Written byte by byte: fusefat sets no modes, which a file system copy would.
	ASSERT_EQ(::mkdir((mountPoint + "/game").c_str(), 0755), 0) << std::strerror(errno);
	for (const auto &entry : std::filesystem::directory_iterator(sample)) {
		std::ifstream in(entry.path(), std::ios::binary);
		std::ofstream out(mountPoint + "/game/" + entry.path().filename().string(), std::ios::binary);
		out << in.rdbuf();
		ASSERT_TRUE(out.good()) << entry.path();
	}
	ASSERT_TRUE(card.unmount());
	ASSERT_TRUE(card.mount());

	AllModules all;
	const std::string directory = mountPoint + "/game";
	const Recorded kept = record(all.modules, directory);
	ASSERT_TRUE(kept.keepable);
	ASSERT_GT(kept.games, 0u);
	const std::vector<uint64_t> before = inodesOf(directory);

	ASSERT_TRUE(card.unmount());
	ASSERT_TRUE(card.mount());
	// fusefat numbers files in the order they are first looked up: the
	// other way round, they get each other's numbers.
	for (const char *name : {"stk3.stk", "stk2.stk", "stk1.stk"}) {
		struct stat status;
		ASSERT_EQ(::stat((directory + "/" + name).c_str(), &status), 0);
	}
	const std::vector<uint64_t> after = inodesOf(directory);
	EXPECT_NE(after, before) << "the remount kept the inode numbers";
	// As checked a few seconds after the copy was made.
	const int64_t later = kept.examinedAtNs + 3 * kSecondNs;
	EXPECT_EQ(Scan::checkDependencies(directory, kept.dependencies, later), Scan::Freshness::kFresh);

	// fusefat writes no more to a file once made: a file goes instead.
	ASSERT_EQ(::unlink((directory + "/stk3.stk").c_str()), 0) << std::strerror(errno);
	EXPECT_EQ(Scan::checkDependencies(directory, kept.dependencies, later), Scan::Freshness::kChanged);
}

} // namespace
