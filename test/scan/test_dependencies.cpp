// A directory's examination recorded by the modules' real reads, then the
// tree changed (or not) and the kept set checked against it.
#include "scan/dependencies.h"

#include "all_modules.h"
#include "common/detection-scope.h"
#include "common/file_access_log.h"
#include "common/fs-observer.h"
#include "common/io_fault_plan.h"
#include "common/stream.h"
#include "common/temp_tree.h"
#include "common/warning_log.h"
#include "scan/file-system-kind.h"
#include "scan/scan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// These two are the answers FileSystemAs makes the probe give, so a test does not depend on where
// its temporary directory really lies.
const uint64_t kExt4 = 0xEF53;
const uint64_t kVfat = 0x4d44;
const int64_t kSecondNs = 1'000'000'000;

// Every path counts as lying on a file system of the type given.
class FileSystemAs {
public:
	explicit FileSystemAs(uint64_t type) {
		Scan::setFileSystemProbe([type](const std::string &, uint64_t &answer) {
			answer = type;
			return true;
		});
	}
	// Installs an empty probe, not the one that was set before. Two of these objects must
	// therefore not be nested: the end of the inner one would also end the outer one's effect.
	~FileSystemAs() { Scan::setFileSystemProbe(Scan::FileSystemProbe()); }
};

// The modules are created on the first call and shared by all later examinations in this process.
const AllModules &modules() {
	static AllModules all;
	return all;
}

// What is left of an examination once its scope is gone: the encoded dependencies and the time
// that check() needs, the digests a later examination can reuse, whether the set may be kept, and
// the number of games found.
struct Examination {
	std::string dependencies;
	std::string digests;
	int64_t examinedAtNs = 0;
	bool keepable = false;
	size_t games = 0;
};

// One directory's examination as the scan runs it, recorded; `inside` runs
// after the modules, in the same scope, as one more module would.
Examination examine(const std::string &directory, const std::function<void()> &inside = {}, const Examination *earlier = nullptr) {
	Scan::DependencySet set(directory);
	// Earlier digests have to be in the set before the modules run, or the files would be read
	// again.
	if (earlier)
		set.reuseDigests(earlier->digests, earlier->examinedAtNs);
	Examination result;
	{
		Common::DetectionScope scope;
		Scan::ExaminedDirectory examined(directory, true);
		Common::FSList listing;
		// If the directory cannot be listed, games stays 0, but `inside` and finish() still run
		// and the set is encoded as usual.
		if (Scan::listDirectory(directory, listing))
			result.games = Scan::scanListing(directory, listing, modules().modules).games.size();
		if (inside)
			inside();
		// Finishing belongs inside the block, while the detection scope and the examined directory
		// still exist and after `inside` has made its reads. The results are taken from the set
		// afterwards.
		set.finish();
	}
	result.dependencies = set.encode();
	result.digests = set.encodeDigests();
	result.examinedAtNs = set.examinedAtNs();
	result.keepable = set.keepable();
	return result;
}

Scan::Freshness check(const std::string &directory, const Examination &kept) {
	return Scan::checkDependencies(directory, kept.dependencies, kept.examinedAtNs);
}

// Past the timestamp granularity of ext4's kind, so that what was just
// written is no longer racily clean.
void letTimePass() {
	std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

// The copied files are newly written, so a test that expects kFresh under a real or pretended ext4
// calls letTimePass() before it examines them.
void copySample(const char *sample, const std::string &to) {
	const std::filesystem::path from = std::filesystem::path(TARVEX_SOURCE_DIR) / "samples" / sample;
	std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

// Rewrites the file with other bytes of the same size, and sets its
// modification time back: only its change time tells.
void rewriteInPlace(const std::string &path) {
	struct stat before;
	ASSERT_EQ(::stat(path.c_str(), &before), 0);
	std::string bytes(static_cast<size_t>(before.st_size), 'x');
	{
		// Opening for both input and output keeps the existing file and its length; output alone
		// would truncate it. The block closes the stream, so the bytes are written before the
		// times are set back and cannot move the modification time again.
		std::ofstream out(path, std::ios::binary | std::ios::in | std::ios::out);
		out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
	}
	// utimensat takes the access time first and the modification time second. It cannot set the
	// change time, which the call itself moves to the present.
	const struct timespec times[2] = {before.st_atim, before.st_mtim};
	ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string readFile(const std::string &path) {
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Asking for the path during an examination is what records it as missing, so that its later
// creation can be noticed.
void checkForMissing(const std::string &path) {
	EXPECT_FALSE(Common::FSNode(Common::String(path)).exists());
}

// One way of altering a copied sample after its examination. Both functions receive the tree, in
// which the sample lies below "game".
struct Change {
	const char *name;
	const char *sample;
	// The location examined, below the copy: "" for the copy itself.
	const char *location;
	std::function<void(const TempTree &)> change;
	// Run inside the examination, as a module would.
	std::function<void(const TempTree &)> inside = {};
};

class DependencyChange : public testing::TestWithParam<Change> {};

TEST_P(DependencyChange, IsSeen) {
	const Change &change = GetParam();
	FileSystemAs ext4(kExt4);
	TempTree tree;
	copySample(change.sample, tree.path("game"));
	// Made before the examination, so that the case that later creates a file in it leaves the
	// entries of "game" itself as they were.
	tree.dir("game/nowhere");
	letTimePass();
	const std::string directory = tree.path("game") + change.location;
	const Examination kept = examine(directory, [&] {
		if (change.inside)
			change.inside(tree);
	});
	ASSERT_TRUE(kept.keepable);
	// The untouched tree must be fresh first; otherwise kChanged below could have a cause other
	// than the change.
	EXPECT_EQ(check(directory, kept), Scan::Freshness::kFresh);
	change.change(tree);
	EXPECT_EQ(check(directory, kept), Scan::Freshness::kChanged);
}

// Some rows alter very little: a rename that only changes letter case, a file replaced by a
// directory of the same name, or an archive written anew with the same bytes. Each has to be seen
// all the same.
const Change kChanges[] = {
	{"ContentSizeForSizeWithTheTimeSetBack", "gob-babayaga", "", [](const TempTree &tree) { rewriteInPlace(tree.path("game/stk2.stk")); }},
	{"FileAdded", "sword1-demo", "", [](const TempTree &tree) { tree.file("game/readme.txt", "hello"); }},
	{"HiddenFileAdded", "sword1-demo", "", [](const TempTree &tree) { tree.file("game/.hidden", ""); }},
	{"FileRemoved", "sword1-demo", "", [](const TempTree &tree) { std::filesystem::remove(tree.path("game/1m14a.wav")); }},
	{"FileRenamed", "gob-babayaga", "",
	 [](const TempTree &tree) { std::filesystem::rename(tree.path("game/stk1.stk"), tree.path("game/STK1.STK")); }},
	{"KindChanged", "sword1-demo", "",
	 [](const TempTree &tree) {
		 std::filesystem::remove(tree.path("game/1m14a.wav"));
		 tree.dir("game/1m14a.wav");
	 }},
	{"ListedSubdirectoryChanged", "sword1-demo", "", [](const TempTree &tree) { tree.file("game/clusters/more.clu", "x"); }},
	{"ArchiveRewritten", "archives", "/collection.zip//",
	 [](const TempTree &tree) {
		 const std::string zip = tree.path("game/collection.zip");
		 // The bytes are read before the removal, and the temporary stream below is closed at the
		 // end of its statement, so the new archive is complete when the check runs.
		 const std::string bytes = readFile(zip);
		 std::filesystem::remove(zip);
		 std::ofstream(zip, std::ios::binary) << bytes;
	 }},
	{"MissingPathCreated", "sword1-demo", "", [](const TempTree &tree) { tree.file("game/nowhere/absent.dat", ""); },
	 [](const TempTree &tree) { checkForMissing(tree.path("game/nowhere/absent.dat")); }},
};

// Uses the row's name as the test's suffix, as in "Examination/DependencyChange.IsSeen/FileAdded".
// GoogleTest requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Examination, DependencyChange, testing::ValuesIn(kChanges), [](const testing::TestParamInfo<Change> &info) {
	return std::string(info.param.name);
});

TEST(Dependencies, PathsBelowTheDirectoryAreRelative) {
	TempTree tree;
	copySample("sword1-demo", tree.path("sword"));
	copySample("archives", tree.path("discs"));
	// The empty path is the examined directory itself. For a location inside an archive the paths
	// are relative to the directory holding the archive, and a cue sheet brings its bin file
	// along.
	const struct {
		std::string location;
		std::vector<std::string> paths;
	} cases[] = {
		{tree.path("sword"), {"", "clusters"}},
		{tree.path("discs/collection.zip//"), {"collection.zip"}},
		{tree.path("discs/collection.cue//"), {"collection.bin", "collection.cue"}},
	};
	for (const auto &one : cases) {
		SCOPED_TRACE(one.location);
		std::vector<Scan::Dependency> dependencies;
		ASSERT_TRUE(Scan::decodeDependencies(examine(one.location).dependencies, dependencies));
		// The paths named in the case must be present, though others may be too; the loop after
		// this one checks that no path at all is absolute.
		for (const std::string &path : one.paths) {
			EXPECT_TRUE(std::any_of(dependencies.begin(), dependencies.end(), [&](const Scan::Dependency &d) { return d.path == path; }))
				<< "'" << path << "'";
		}
		for (const Scan::Dependency &dependency : dependencies)
			EXPECT_TRUE(dependency.path.empty() || dependency.path[0] != '/') << dependency.path;
	}
}

// FAT's kind: 2 s of doubt, which no examination just after the copy outlasts.
TEST(Dependencies, JustWrittenIsRacilyClean) {
	FileSystemAs fat(kVfat);
	TempTree tree;
	copySample("gob-babayaga", tree.path("game"));
	const Examination kept = examine(tree.path("game"));
	// Doubt about the timestamps does not prevent keeping the set; it only shows in the answer of
	// the check.
	ASSERT_TRUE(kept.keepable);
	EXPECT_EQ(check(tree.path("game"), kept), Scan::Freshness::kRacy);
}

// The inode number counts only where the file system keeps it; times on
// those file systems are trusted after 2 s, which the check is told have passed.
TEST(Dependencies, InodeComparedOnlyWhereItIsKept) {
	TempTree tree;
	copySample("gob-babayaga", tree.path("game"));
	const std::string directory = tree.path("game");
	const Examination kept = examine(directory);
	std::vector<Scan::Dependency> dependencies;
	ASSERT_TRUE(Scan::decodeDependencies(kept.dependencies, dependencies));
	// Every inode number is shifted and the rest left alone, so the two encoded sets differ in
	// nothing else.
	for (Scan::Dependency &dependency : dependencies)
		dependency.status.inode += 1000;
	const std::string swapped = Scan::encodeDependencies(dependencies);
	// Three seconds, 3 * 1'000'000'000 ns, is more than the 2 s of doubt, so neither set can come
	// out as racy and only the inode can make a difference.
	const int64_t later = kept.examinedAtNs + 3 * kSecondNs;
	{
		FileSystemAs fat(kVfat);
		EXPECT_EQ(Scan::checkDependencies(directory, kept.dependencies, later), Scan::Freshness::kFresh);
		EXPECT_EQ(Scan::checkDependencies(directory, swapped, later), Scan::Freshness::kFresh);
	}
	{
		FileSystemAs ext4(kExt4);
		EXPECT_EQ(Scan::checkDependencies(directory, kept.dependencies, later), Scan::Freshness::kFresh);
		EXPECT_EQ(Scan::checkDependencies(directory, swapped, later), Scan::Freshness::kChanged);
	}
}

TEST(Dependencies, EncodingRoundTripsAndRefusesWhatItDidNotMake) {
	Scan::Dependency listed;
	listed.kind = Scan::Dependency::Kind::kListed;
	listed.status = {040755, 1234567, 4096, 1'798'772'426'123'456'789, 1'798'772'426'123'456'999};
	listed.entries[0] = 7;
	Scan::Dependency found;
	found.path = "sub/x.dat";
	found.followLinks = false;
	found.status = {0100644, 1234500, 1 << 20, 1'000'000'000'000'000'000, 1'798'772'426'000'000'000};
	Scan::Dependency missing;
	missing.kind = Scan::Dependency::Kind::kMissing;
	missing.path = "/elsewhere/y";
	// The order given is found, missing, listed. Decoding returns listed, missing, found: the
	// empty path sorts first, and the '/' of "/elsewhere/y" comes before the 's' of "sub/x.dat".
	const std::string encoded = Scan::encodeDependencies({found, missing, listed});
	std::vector<Scan::Dependency> decoded;
	ASSERT_TRUE(Scan::decodeDependencies(encoded, decoded));
	// Sorted by path.
	EXPECT_EQ(decoded, (std::vector<Scan::Dependency>{listed, missing, found}));

	// In turn: nothing at all, the last byte missing, one byte too many, another first byte, and a
	// run of 0xff bytes in place of the second.
	const std::string malformed[] = {
		"", encoded.substr(0, encoded.size() - 1), encoded + '\0', std::string(1, '\x7f') + encoded.substr(1),
		encoded.substr(0, 1) + "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff" + encoded.substr(2),
	};
	for (const std::string &bytes : malformed) {
		EXPECT_FALSE(Scan::decodeDependencies(bytes, decoded));
		// Kept data that cannot be decoded is answered like a changed directory, not with an
		// error.
		EXPECT_EQ(Scan::checkDependencies("/", bytes, 0), Scan::Freshness::kChanged);
	}
}

// A check lists directories and stats files: inotify sees every open of a
// file in the directories it watches.
TEST(Dependencies, CheckOpensNoRegularFile) {
	FileSystemAs ext4(kExt4);
	TempTree tree;
	copySample("sword1-demo", tree.path("game"));
	copySample("gob-babayaga", tree.path("game/gob"));
	letTimePass();
	const std::string directory = tree.path("game");
	// Opening the files of "game/gob" here adds them to the dependencies, so the check has regular
	// files in a second directory to verify.
	const Examination kept = examine(directory, [&] {
		Common::FSList inner;
		Common::FSNode(Common::String(tree.path("game/gob"))).getChildren(inner, Common::FSNode::kListAll);
		for (const Common::FSNode &file : inner)
			std::unique_ptr<Common::SeekableReadStream>(file.createReadStream());
	});
	// Watching begins after the examination, whose own opens are therefore not reported. Being
	// non-blocking, read() fails once the queue is empty, and that ends the loop below instead of
	// hanging it.
	const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
	ASSERT_GE(watcher, 0);
	for (const char *watched : {"game", "game/clusters", "game/gob"})
		ASSERT_GE(::inotify_add_watch(watcher, tree.path(watched).c_str(), IN_OPEN), 0);
	EXPECT_EQ(check(directory, kept), Scan::Freshness::kFresh);
	// The buffer is read through inotify_event pointers and so needs that type's alignment.
	alignas(struct inotify_event) char buffer[4096];
	std::vector<std::string> filesOpened;
	int directoriesOpened = 0;
	for (ssize_t got; (got = ::read(watcher, buffer, sizeof buffer)) > 0;) {
		for (ssize_t at = 0; at < got;) {
			const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
			// Records vary in length: a header of 16 bytes, then len bytes of padded name. For
			// "clusters" the name takes 16 bytes, so the next record starts 32 bytes on.
			at += sizeof(struct inotify_event) + event->len;
			if (event->mask & IN_ISDIR)
				++directoriesOpened;
			else
				filesOpened.push_back(event->len ? event->name : "?");
		}
	}
	::close(watcher);
	// front() is evaluated only if the expectation fails, that is, when the vector has an element.
	EXPECT_TRUE(filesOpened.empty()) << filesOpened.front();
	// Opened directories prove that the watches worked; without them an empty file list would mean
	// nothing.
	EXPECT_GT(directoriesOpened, 0);
}

TEST(Dependencies, FailedReadIsNotKeepable) {
	TempTree tree;
	copySample("gob-babayaga", tree.path("game"));
	WarningLog warnings;
	IoFaultPlan plan({Common::Io::IoCall::kRead}, 1, IoFaultPlan::error(EIO));
	const Examination kept = examine(tree.path("game"));
	// Makes sure the read error really occurred, so the result below is due to it.
	ASSERT_TRUE(plan.fired());
	EXPECT_FALSE(kept.keepable);
}

TEST(Dependencies, FileChangedWhileReadIsNotKeepable) {
	TempTree tree;
	copySample("gob-babayaga", tree.path("game"));
	// The append comes after the modules have read the file and before finish(), so the file no
	// longer is what was read. The next examination, with nothing writing meanwhile, can be kept
	// again.
	const Examination kept = examine(tree.path("game"), [&] { std::ofstream(tree.path("game/stk1.stk"), std::ios::app) << "more"; });
	EXPECT_FALSE(kept.keepable);
	EXPECT_TRUE(examine(tree.path("game")).keepable);
}

// The names of the files the digest code opened.
std::vector<std::string> digestedFiles(const FileAccessLog &log) {
	std::vector<std::string> names;
	for (const auto &entry : log.digestOpens)
		names.push_back(std::filesystem::path(entry.first).filename().string());
	return names;
}

// The digests of the files that did not change come from the earlier
// examination: the digest code reads only the changed file, and the answers
// are those of an examination without them.
TEST(Dependencies, ReexaminationDigestsOnlyTheChangedFile) {
	FileSystemAs ext4(kExt4);
	TempTree tree;
	copySample("gob-babayaga", tree.path("game"));
	letTimePass();
	const std::string directory = tree.path("game");
	FileAccessLog firstLog;
	Examination first;
	{
		Common::FSObserverGuard observing(firstLog);
		first = examine(directory);
	}
	ASSERT_TRUE(first.keepable);
	EXPECT_EQ(digestedFiles(firstLog), (std::vector<std::string>{"stk1.stk", "stk2.stk", "stk3.stk"}));
	// Size and modification time stay the same, so the earlier digest of this file has to be
	// rejected by its change time.
	rewriteInPlace(tree.path("game/stk2.stk"));
	ASSERT_EQ(check(directory, first), Scan::Freshness::kChanged);

	FileAccessLog againLog;
	Examination again;
	{
		Common::FSObserverGuard observing(againLog);
		again = examine(directory, {}, &first);
	}
	EXPECT_TRUE(again.keepable);
	EXPECT_EQ(digestedFiles(againLog), std::vector<std::string>{"stk2.stk"});
	// No byte of the unchanged file was read, by digest code or otherwise, so its digest can only
	// come from the first examination.
	EXPECT_EQ(againLog.bytesRead(tree.path("game/stk3.stk")), 0);

	const Examination afresh = examine(directory);
	EXPECT_EQ(again.games, afresh.games);
	EXPECT_EQ(again.digests, afresh.digests);
	// The check may answer kRacy here, because stk2.stk was rewritten just before the second
	// examination without a wait. Only kChanged would be wrong.
	EXPECT_NE(check(directory, again), Scan::Freshness::kChanged);
}

} // namespace
