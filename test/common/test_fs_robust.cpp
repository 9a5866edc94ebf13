// File-system nodes where paths outgrow PATH_MAX and entries cannot be examined.
#include "common/detection-scope.h"
#include "common/file-digests.h"
#include "common/md5.h"
#include "common/stream.h"
#include "common/textconsole.h"
#include "deep_tree.h"
#include "temp_tree.h"
#include "unprivileged.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each level adds at least a slash and one character, so 2045 levels add 4090 bytes or more. The
// root's own path has to bring that past Linux's PATH_MAX of 4096, which the first test asserts.
const int kDeepLevels = 2045;
const std::string kDeepContents = "deep contents\n";

std::string readAll(const Common::FSNode &node) {
	std::unique_ptr<Common::SeekableReadStream> stream(node.createReadStream());
	if (!stream)
		return "(unreadable)";
	// The string starts as NUL bytes and the count from read is not looked at: a short read leaves
	// NULs at the end, which cannot equal the text expected.
	std::string data(static_cast<size_t>(stream->size()), '\0');
	stream->read(data.data(), static_cast<uint32_t>(data.size()));
	return data;
}

// Below PATH_MAX the kernel takes no path: nodes named by path and listed
// nodes alike must still be examined, listed, read and digested.
TEST(FsRobustDeepTree, NodesBeyondPathMaxAreListedAndRead) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	DeepChain chain(tree.root(), kDeepLevels, "deep.dat", kDeepContents);
	ASSERT_TRUE(chain.valid());
	// Without this check a shallower chain would let the test pass on ordinary paths.
	ASSERT_GT(chain.bottom().size(), static_cast<size_t>(PATH_MAX));

	const Common::FSNode bottom(Common::String(chain.bottom().c_str()));
	EXPECT_TRUE(bottom.isDirectory());
	const Common::FSNode byPath = bottom.getChild("deep.dat");
	EXPECT_TRUE(byPath.isRegularFile());
	EXPECT_TRUE(byPath.isReadable());
	EXPECT_EQ(byPath.getFileSize(), static_cast<int64_t>(kDeepContents.size()));
	EXPECT_EQ(readAll(byPath), kDeepContents);

	Common::FSList files;
	ASSERT_TRUE(bottom.getChildren(files, Common::FSNode::kListFilesOnly));
	ASSERT_EQ(files.size(), 1u);
	EXPECT_EQ(files[0].getFileSize(), static_cast<int64_t>(kDeepContents.size()));
	EXPECT_EQ(readAll(files[0]), kDeepContents);

	for (bool scoped : {false, true}) {
		std::unique_ptr<Common::DetectionScope> scope(scoped ? new Common::DetectionScope() : nullptr);
		// A size of -1 cannot match the 14 bytes expected, so a digest call that leaves it unset
		// is caught.
		int64_t size = -1;
		Common::String md5;
		ASSERT_TRUE(Common::computeFileDigest(files[0], 0, size, md5)) << scoped;
		EXPECT_EQ(size, static_cast<int64_t>(kDeepContents.size()));
		EXPECT_EQ(md5, Common::computeMD5AsString(kDeepContents.data(), kDeepContents.size()));
	}
}

// A walk down through listings reaches the bottom and leaves no descriptor open.
TEST(FsRobustDeepTree, ListingsWalkDownWithoutKeepingDescriptors) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	DeepChain chain(tree.root(), kDeepLevels, "deep.dat", kDeepContents);
	ASSERT_TRUE(chain.valid());

	// Counted after the chain is built, so that whatever the fixture holds open is in both counts.
	const int descriptorsBefore = openDescriptorCount();
	Common::FSNode current(Common::String(tree.root().c_str()));
	int levels = 0;
	Common::FSList found;
	// Each round relists into the same list, after current has taken its copy of the entry. The
	// walk stops when a listing fails or holds anything but a single directory. After 2045 steps
	// that is the listing with deep.dat, which found still holds for the checks below.
	for (; current.getChildren(found, Common::FSNode::kListAll) && found.size() == 1 && found[0].isDirectory(); ++levels)
		current = found[0];
	EXPECT_EQ(levels, kDeepLevels);
	ASSERT_EQ(found.size(), 1u);
	EXPECT_EQ(found[0].getName(), "deep.dat");
	EXPECT_EQ(found[0].getPath().toString().std(), chain.bottom() + "/deep.dat");
	// Both current and found are still alive here, so a node that held a descriptor would raise
	// the count.
	EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
}

// A directory that may be read but not searched lists names whose entries
// cannot be examined: each is left out with a warning giving the reason.
TEST(FsRobustUnexamined, EntriesOfAnUnsearchableDirectoryAreWarnedOf) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("locked/a.dat", "a");
	tree.file("locked/b.dat", "b");
	ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
	// Mode 0444 lacks the search bit. Root bypasses such bits, hence the listing as another user.
	ASSERT_EQ(::chmod(tree.path("locked").c_str(), 0444), 0);
	const Common::FSNode locked(Common::String(tree.path("locked").c_str()));

	const int status = runUnprivileged([&] {
		WarningLog log;
		Common::FSList entries;
		int failures = expectInChild(locked.getChildren(entries, Common::FSNode::kListAll), "the directory is listed");
		failures += expectInChild(entries.empty(), "no entry is listed");
		const std::vector<std::string> expected = {"cannot examine 'a.dat': Permission denied",
		                                           "cannot examine 'b.dat': Permission denied"};
		std::vector<std::string> warned = log.warnings;
		// Directory order is unspecified, so the warnings are sorted to match the expected list.
		std::sort(warned.begin(), warned.end());
		failures += expectInChild(warned == expected, "each entry is warned of with the reason");
		return failures;
	});
	::chmod(tree.path("locked").c_str(), 0755);
	if (status == kCannotDropPrivileges)
		GTEST_SKIP() << "running as root, and the privileges of user 65534 could not be taken";
	EXPECT_EQ(status, 0);
}

} // namespace
