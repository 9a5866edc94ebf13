// Replacing a file whole: whose the replacement is, and what a writer
// killed mid-way leaves for removeLeftTemporaries.
#include "common/whole-file.h"

#include "common/temp_tree.h"
#include "common/unprivileged.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Common::String;

std::set<std::string> namesIn(const std::string &dir) {
	std::set<std::string> names;
	for (const auto &entry : std::filesystem::directory_iterator(dir))
		names.insert(entry.path().filename().string());
	return names;
}

bool replace(const std::string &path, const std::string &text) {
	String reason;
	return Common::writeFileAtomically(path.c_str(), text.c_str(), reason);
}

// Only the writer's own temporary files go: regular files named after the
// file replaced (the one a link points to), ".partial-" and six letters or digits.
TEST(WholeFileLeftTemporaries, OnlyTheWritersOwnAreRemoved) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("conf/tarvex.ini", "old");
	tree.file("conf/tarvex.ini.lock");
	const std::set<std::string> removed{".tarvex.ini.partial-abc123", ".tarvex.ini.partial-XYZ789"};
	const std::set<std::string> kept{".tarvex.ini.backup",         ".tarvex.ini.partial-abc12", ".tarvex.ini.partial-abc1234",
	                                 ".tarvex.ini.partial-ab.123", ".tarvex.ini.partial-",      ".other.ini.partial-abc123",
	                                 "tarvex.ini.partial-abc123"};
	for (const std::set<std::string> *names : {&removed, &kept})
		for (const std::string &name : *names)
			tree.file("conf/" + name, "left");
	tree.file("elsewhere", "not the writer's");
	tree.link(tree.path("elsewhere"), "conf/.tarvex.ini.partial-link00");
	tree.dir("conf/.tarvex.ini.partial-dir000");

	EXPECT_EQ(Common::removeLeftTemporaries(tree.path("conf/tarvex.ini").c_str()), 2);
	std::set<std::string> expected = kept;
	expected.insert({"tarvex.ini", "tarvex.ini.lock", ".tarvex.ini.partial-link00", ".tarvex.ini.partial-dir000"});
	EXPECT_EQ(namesIn(tree.path("conf")), expected);
	EXPECT_TRUE(std::filesystem::exists(tree.path("elsewhere")));

	// Through a link, those beside the file it points to.
	tree.file("real/main.ini", "old");
	tree.file("real/.main.ini.partial-abc123", "left");
	tree.dir("linked");
	tree.link(tree.path("real/main.ini"), "linked/tarvex.ini");
	tree.file("linked/.tarvex.ini.partial-abc123", "not beside the file");
	EXPECT_EQ(Common::removeLeftTemporaries(tree.path("linked/tarvex.ini").c_str()), 1);
	EXPECT_EQ(namesIn(tree.path("real")), (std::set<std::string>{"main.ini"}));
	EXPECT_EQ(namesIn(tree.path("linked")), (std::set<std::string>{"tarvex.ini", ".tarvex.ini.partial-abc123"}));
}

// A writer that the file-size limit kills in the middle of its write
// (SIGXFSZ as the system sets it) leaves the old file and a temporary file
// of the pattern the next writer removes.
TEST(WholeFileLeftTemporaries, AKilledWritersFileIsFoundAndRemoved) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("tarvex.ini", "old");
	std::fflush(nullptr);
	const pid_t child = ::fork();
	if (child == 0) {
		std::signal(SIGXFSZ, SIG_DFL);
		const rlimit limit{64, 64};
		::setrlimit(RLIMIT_FSIZE, &limit);
		replace(tree.path("tarvex.ini"), std::string(4096, 'n'));
		::_exit(0);
	}
	int status = 0;
	ASSERT_EQ(::waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
	EXPECT_EQ(namesIn(tree.root()).size(), 2u);
	EXPECT_EQ(Common::removeLeftTemporaries(tree.path("tarvex.ini").c_str()), 1);
	EXPECT_EQ(namesIn(tree.root()), (std::set<std::string>{"tarvex.ini"}));
	String text, reason;
	ASSERT_TRUE(Common::readRegularFile(tree.path("tarvex.ini").c_str(), 100, text, reason));
	EXPECT_EQ(text, "old");
}

// Root's replacement of a user's file stays the user's; a user who may not
// give a file away still saves it, as theirs.
TEST(WholeFileReplace, KeepsTheOwnerAsFarAsTheWriterMayGiveIt) {
	if (::geteuid() != 0)
		GTEST_SKIP() << "needs root, to give the file to another user";
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string path = tree.path("tarvex.ini");
	tree.file("tarvex.ini", "old");
	ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
	ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
	ASSERT_TRUE(replace(path, "by root"));
	struct stat st;
	ASSERT_EQ(::stat(path.c_str(), &st), 0);
	EXPECT_EQ(st.st_uid, 65534u);
	EXPECT_EQ(st.st_gid, 65534u);
	EXPECT_EQ(st.st_mode & 07777, 0640u);

	ASSERT_EQ(::chown(path.c_str(), 0, 0), 0);
	ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
	ASSERT_EQ(::chmod(tree.root().c_str(), 0777), 0);
	const int result = runUnprivileged([&] { return expectInChild(replace(path, "by a user"), "the user's save"); });
	if (result == kCannotDropPrivileges)
		GTEST_SKIP() << "the privileges of user 65534 could not be taken";
	EXPECT_EQ(result, 0);
	ASSERT_EQ(::stat(path.c_str(), &st), 0);
	EXPECT_EQ(st.st_uid, 65534u);
	EXPECT_EQ(st.st_mode & 07777, 0666u);
}

} // namespace
