// What the file layer tells an installed dependency recorder inside a
// detection scope: each listing, stat, open and digest with the stat data
// it had, and the calls that failed for another reason than naming nothing.
#include "common/dependency-recorder.h"

#include "common/archive-volume.h"
#include "common/detection-scope.h"
#include "common/file-digests.h"
#include "common/io_fault_plan.h"
#include "common/stream.h"
#include "common/temp_tree.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every report, one line each, paths relative to the tree: "listed sub",
// "found x", "lstat x", "missing x", "opened x", "digest x 0", "failed 5";
// and what each found, by line.
class RecorderLog final : public Common::DependencyRecorder {
public:
	// The root is kept with its trailing slash so that relative can cut it off as a prefix.
	// Construction installs the log as the recorder and destruction leaves none installed, not the
	// one before, so the lifetimes of two logs must not overlap.
	explicit RecorderLog(const std::string &root) : _root(root + "/") { Common::setDependencyRecorder(this); }
	~RecorderLog() { Common::setDependencyRecorder(nullptr); }

	void directoryListed(const Common::String &path, bool, const struct stat &status, const Common::EntriesDigest &entries) override {
		add("listed " + relative(path), &status);
		// Each listing overwrites the digest of the one before, so a test that reads it should
		// list its directory last.
		entries.bytes(lastEntries.data());
	}
	void pathExamined(const Common::String &path, bool followLinks, const struct stat *status) override {
		// A null status means the path named nothing; otherwise followLinks tells a stat ("found")
		// from an lstat ("lstat").
		add((status ? followLinks ? "found " : "lstat " : "missing ") + relative(path), status);
	}
	void fileOpened(const Common::String &path, const struct stat &status) override { add("opened " + relative(path), &status); }
	void digestComputed(const Common::String &path, uint32_t length, int64_t, const Common::String &) override {
		add("digest " + relative(path) + " " + std::to_string(length), nullptr);
	}
	bool knownDigest(const Common::String &path, uint32_t length, int64_t &size, Common::String &md5) override {
		// False means the digest is not known, and the file layer then computes it. When switched
		// on, the same made-up digest is given for whatever path is asked, so a test can tell it
		// from a computed one.
		if (!answerDigests)
			return false;
		add("asked " + relative(path) + " " + std::to_string(length), nullptr);
		size = 3;
		md5 = "0123456789abcdef0123456789abcdef";
		return true;
	}
	void callFailed(int error) override { add("failed " + std::to_string(error), nullptr); }

	bool has(const std::string &line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
	size_t count(const std::string &line) const { return std::count(lines.begin(), lines.end(), line); }
	std::string all() const {
		std::string text;
		for (const std::string &line : lines)
			text += line + "\n";
		return text;
	}

	std::vector<std::string> lines;
	// Runs parallel to lines: the entry at an index belongs to the line at that index, and is all
	// zeros where the report carried no stat data.
	std::vector<struct stat> statuses;
	std::array<uint8_t, Common::EntriesDigest::kSize> lastEntries{};
	bool answerDigests = false;

private:
	std::string relative(const Common::String &path) const {
		const std::string text = path.std();
		// With root "/t/", the path "/t/sub/x" becomes "sub/x", "/t" itself becomes "." and a path
		// outside the tree stays whole.
		return text.compare(0, _root.size(), _root) == 0 ? text.substr(_root.size()) : text == _root.substr(0, _root.size() - 1) ? "." : text;
	}
	void add(const std::string &line, const struct stat *status) {
		lines.push_back(line);
		// An entry is added even without a status; otherwise the indexes of lines and statuses
		// would drift apart.
		statuses.emplace_back();
		if (status)
			statuses.back() = *status;
	}

	std::string _root;
};

Common::FSNode nodeAt(const TempTree &tree, const std::string &relative) {
	// An empty relative path stands for the root of the tree.
	return Common::FSNode(Common::String(relative.empty() ? tree.root() : tree.path(relative)));
}

void readAll(const Common::FSNode &node) {
	std::unique_ptr<Common::SeekableReadStream> stream(node.createReadStream());
	// In a helper this assertion leaves only readAll; the calling test goes on with the failure
	// recorded.
	ASSERT_TRUE(stream);
	char buffer[64];
	// A short read ends the loop. The three bytes of game.dat end it at the first read; a file of
	// exactly 64 bytes would need a second one that returns 0.
	while (stream->read(buffer, sizeof buffer) == sizeof buffer) {
	}
}

// expected and unexpected hold whole report lines. Their order and further reports do not matter,
// so a case lists just what it is about.
struct Case {
	const char *name;
	std::function<void(const TempTree &)> examine;
	std::vector<std::string> expected;
	std::vector<std::string> unexpected;
};

class RecorderCase : public testing::TestWithParam<Case> {};

// A tree as a game copy might lie: files, a subdirectory, a hidden file.
void makeTree(const TempTree &tree) {
	// Contents are part of the checks: "abc" gives the size 3 and a well-known MD5, "inner" the
	// size 5.
	tree.file("game.dat", "abc");
	tree.file("sub/inner.dat", "inner");
	tree.file(".hidden", "h");
}

TEST_P(RecorderCase, TellsWhatTheExaminationLookedAt) {
	TempTree tree;
	makeTree(tree);
	// Declared outside the scope's block, so the recorder stays installed until the scope has
	// ended.
	RecorderLog log(tree.root());
	{
		Common::DetectionScope scope;
		GetParam().examine(tree);
	}
	// "a|b": either line.
	for (const std::string &line : GetParam().expected) {
		// For "found x|lstat x" the text on either side of the bar is looked up by itself; without
		// a bar the whole line must be there.
		const size_t bar = line.find('|');
		const bool found = bar == std::string::npos ? log.has(line) : log.has(line.substr(0, bar)) || log.has(line.substr(bar + 1));
		EXPECT_TRUE(found) << line << " missing from:\n" << log.all();
	}
	for (const std::string &line : GetParam().unexpected)
		EXPECT_FALSE(log.has(line)) << line << " in:\n" << log.all();
}

const Case kCases[] = {
	{"ListedSubdirectory",
	 [](const TempTree &tree) {
		 Common::FSList entries, inner;
		 // Only "sub" is a directory in the root, so the single entry is the one listed next.
		 ASSERT_TRUE(nodeAt(tree, "").getChildren(entries, Common::FSNode::kListDirectoriesOnly));
		 ASSERT_EQ(entries.size(), 1u);
		 ASSERT_TRUE(entries[0].getChildren(inner, Common::FSNode::kListAll));
	 },
	 {"listed .", "listed sub"},
	 {}},
	{"EntryExaminedForItsSize",
	 [](const TempTree &tree) {
		 Common::FSList entries;
		 ASSERT_TRUE(nodeAt(tree, "sub").getChildren(entries, Common::FSNode::kListFilesOnly));
		 ASSERT_EQ(entries.size(), 1u);
		 // The size has to come from stat data alone: the case also demands that the file is not
		 // opened.
		 EXPECT_EQ(entries[0].getFileSize(), 5);
	 },
	 // The listing examines its first entry at once (lstat), to learn
	 // whether the directory may be searched; the others when asked.
	 {"listed sub", "found sub/inner.dat|lstat sub/inner.dat"},
	 {"opened sub/inner.dat"}},
	{"FileRead",
	 [](const TempTree &tree) {
		 readAll(nodeAt(tree, "game.dat"));
		 // The scope hands out the descriptor it holds: told again.
		 readAll(nodeAt(tree, "game.dat"));
	 },
	 {"found game.dat", "opened game.dat"},
	 {}},
	{"MissingPath",
	 [](const TempTree &tree) {
		 // Absence is met by an existence check, by a type check below a missing directory and by
		 // an open. All must be told as missing and none as failed 2, which is ENOENT.
		 EXPECT_FALSE(nodeAt(tree, "absent.dat").exists());
		 EXPECT_FALSE(nodeAt(tree, "nowhere/absent.dat").isRegularFile());
		 EXPECT_FALSE(nodeAt(tree, "absent.dat").createReadStream());
	 },
	 {"missing absent.dat", "missing nowhere/absent.dat"},
	 {"failed 2"}},
	{"DigestComputed",
	 [](const TempTree &tree) {
		 int64_t size = 0;
		 Common::String md5;
		 Common::FSList entries;
		 ASSERT_TRUE(nodeAt(tree, "").getChildren(entries, Common::FSNode::kListFilesOnly));
		 // If the listing lacked game.dat, md5 would stay empty and the comparison after the loop
		 // would fail.
		 for (const Common::FSNode &entry : entries) {
			 if (entry.getName() == "game.dat") {
				 // A length of 0 takes the whole file: the result expected below is the MD5 of
				 // "abc".
				 EXPECT_TRUE(Common::computeFileDigest(entry, 0, size, md5));
			 }
		 }
		 EXPECT_EQ(md5, "900150983cd24fb0d6963f7d28e17f72");
	 },
	 {"opened game.dat", "digest game.dat 0"},
	 {}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(FileLayer, RecorderCase, testing::ValuesIn(kCases), [](const testing::TestParamInfo<Case> &info) {
	return std::string(info.param.name);
});

TEST(DependencyRecorder, StatDataAreTheFilesOwn) {
	TempTree tree;
	makeTree(tree);
	struct stat real;
	// Taken directly from the system before the log and the scope exist, as an independent value
	// to compare with.
	ASSERT_EQ(::stat(tree.path("game.dat").c_str(), &real), 0);
	RecorderLog log(tree.root());
	{
		Common::DetectionScope scope;
		readAll(nodeAt(tree, "game.dat"));
	}
	const auto at = std::find(log.lines.begin(), log.lines.end(), "opened game.dat");
	ASSERT_NE(at, log.lines.end()) << log.all();
	// The position of the line is also the position of its stat data.
	const struct stat &told = log.statuses[at - log.lines.begin()];
	EXPECT_EQ(told.st_ino, real.st_ino);
	EXPECT_EQ(told.st_size, 3);
	EXPECT_EQ(told.st_mtim.tv_nsec, real.st_mtim.tv_nsec);
}

// The entries' digest covers hidden names and kinds, whatever the order the
// directory gives them in.
TEST(DependencyRecorder, EntriesDigestFollowsNamesAndKinds) {
	TempTree tree;
	makeTree(tree);
	// Each call makes a new log and a new scope, so a repeated listing is not answered from what
	// an earlier scope held. The digest is copied out before both are destroyed.
	auto digestOfRoot = [&] {
		RecorderLog log(tree.root());
		Common::DetectionScope scope;
		Common::FSList entries;
		EXPECT_TRUE(nodeAt(tree, "").getChildren(entries, Common::FSNode::kListAll, false));
		return log.lastEntries;
	};
	const auto first = digestOfRoot();
	EXPECT_EQ(digestOfRoot(), first);
	tree.file(".another", "");
	const auto withHidden = digestOfRoot();
	EXPECT_NE(withHidden, first);
	// Taking the hidden file away must restore the first digest, so it depends on the entries
	// present and not on what happened to the directory.
	std::filesystem::remove(tree.path(".another"));
	EXPECT_EQ(digestOfRoot(), first);
	// The name stays and only the kind changes from file to directory, which must be enough to
	// change the digest.
	std::filesystem::remove(tree.path("game.dat"));
	tree.dir("game.dat");
	EXPECT_NE(digestOfRoot(), first);

	// The same two entries added in opposite orders must give the same bytes.
	Common::EntriesDigest forward, backward;
	forward.add("a", DT_REG);
	forward.add("b", DT_DIR);
	backward.add("b", DT_DIR);
	backward.add("a", DT_REG);
	std::array<uint8_t, Common::EntriesDigest::kSize> one{}, other{};
	forward.bytes(one.data());
	backward.bytes(other.data());
	EXPECT_EQ(one, other);
}

// A digest the recorder knows is answered without the file being opened.
TEST(DependencyRecorder, KnownDigestSparesTheRead) {
	TempTree tree;
	makeTree(tree);
	RecorderLog log(tree.root());
	log.answerDigests = true;
	int64_t size = 0;
	Common::String md5;
	{
		Common::DetectionScope scope;
		EXPECT_TRUE(Common::computeFileDigest(nodeAt(tree, "game.dat"), 0, size, md5));
	}
	// This is the recorder's made-up value and not the MD5 of "abc", so the answer cannot have
	// come from the contents.
	EXPECT_EQ(md5, "0123456789abcdef0123456789abcdef");
	EXPECT_TRUE(log.has("asked game.dat 0")) << log.all();
	EXPECT_FALSE(log.has("opened game.dat")) << log.all();
}

// The archive file stands for what lies inside it, also when its volume
// comes from the process's volume cache; a cue sheet's BIN file too.
TEST(DependencyRecorder, ArchiveFileToldAlsoWhenItsVolumeIsReused) {
	TempTree tree;
	// The samples are copied into the temporary tree because the log shortens only paths below its
	// root.
	const std::filesystem::path samples = std::filesystem::path(TARVEX_SOURCE_DIR) / "samples" / "archives";
	for (const char *name : {"collection.zip", "collection.cue", "collection.bin"})
		std::filesystem::copy_file(samples / name, tree.path(name));
	// Drops volumes that earlier tests may have left in the cache, so that round 0 really reads
	// and only round 1 can reuse.
	Common::closeArchiveVolumes();
	for (int round = 0; round < 2; ++round) {
		SCOPED_TRACE(round == 0 ? "read" : "reused");
		for (const char *name : {"collection.zip", "collection.cue"}) {
			RecorderLog log(tree.root());
			Common::DetectionScope scope;
			Common::String failure;
			// The "//" after the archive's name leads into it; with nothing behind it, the node is
			// the top directory of the contents.
			const Common::FSNode top = Common::nodeAtLocation(Common::String(tree.path(name) + "//"), failure);
			EXPECT_TRUE(top.isDirectory()) << failure.c_str();
			EXPECT_TRUE(log.has(std::string("found ") + name)) << log.all();
			if (std::string(name) == "collection.cue") {
				EXPECT_TRUE(log.has("found collection.bin") || log.has("opened collection.bin")) << log.all();
			}
			// Reports must name real files only, so no path with the archive separator may appear.
			for (const std::string &line : log.lines)
				EXPECT_EQ(line.find("//"), std::string::npos) << line;
		}
	}
	// Empties the cache again before the temporary tree goes, so that later tests do not meet
	// volumes from it.
	Common::closeArchiveVolumes();
}

// A call that fails for another reason than naming nothing is told; one
// that names nothing is not.
TEST(DependencyRecorder, FailedCallsAreTold) {
	TempTree tree;
	makeTree(tree);
	{
		RecorderLog log(tree.root());
		WarningLog warnings;
		// Faults are planned for read calls alone, so the open still succeeds and EIO first
		// appears at the read below.
		IoFaultPlan plan({Common::Io::IoCall::kRead}, 1, IoFaultPlan::error(EIO));
		Common::DetectionScope scope;
		std::unique_ptr<Common::SeekableReadStream> stream(nodeAt(tree, "game.dat").createReadStream());
		ASSERT_TRUE(stream);
		char buffer[4];
		// The count returned is ignored; what matters is that the error reaches the recorder and
		// that exactly one warning is given.
		stream->read(buffer, sizeof buffer);
		EXPECT_TRUE(log.has("failed " + std::to_string(EIO))) << log.all();
		EXPECT_EQ(warnings.warnings.size(), 1u);
	}
	{
		RecorderLog log(tree.root());
		Common::DetectionScope scope;
		EXPECT_FALSE(nodeAt(tree, "absent/x").exists());
		Common::FSList entries;
		// Listing a regular file fails because it is no directory. Like the missing path above,
		// that is an answer about the tree and not a failed call, so neither ENOTDIR nor ENOENT is
		// told.
		EXPECT_FALSE(nodeAt(tree, "game.dat").getChildren(entries));
		EXPECT_EQ(log.count("failed " + std::to_string(ENOENT)), 0u) << log.all();
		EXPECT_EQ(log.count("failed " + std::to_string(ENOTDIR)), 0u) << log.all();
	}
}

} // namespace
