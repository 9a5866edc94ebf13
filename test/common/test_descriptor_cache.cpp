#include "common/descriptor-cache.h"
#include "common/detection-scope.h"
#include "common/file.h"
#include "common/fs-observer.h"
#include "common/posix-read-stream.h"
#include "temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class OpenCounter : public Common::FSObserver {
public:
	void opened(const Common::String &path) override { ++streams[path.std()]; }
	void descriptorOpened(const Common::String &path) override { ++descriptors[path.std()]; }
	void statted(const Common::String &path) override { ++stats[path.std()]; }

	std::map<std::string, int> streams;
	std::map<std::string, int> descriptors;
	std::map<std::string, int> stats;
};

std::string readBytes(Common::SeekableReadStream &stream, uint32_t count) {
	std::string bytes(count, '\0');
	bytes.resize(stream.read(bytes.data(), count));
	return bytes;
}

bool isOpen(int fd) {
	return ::fcntl(fd, F_GETFD) != -1;
}

// A descriptor of something that exists, for the cache to hold.
int someDescriptor() {
	return ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Every route to a file's stream shares the one descriptor of a scope, each
// stream reading at its own position; a stream that outlives the others,
// and the scope, still reads. Outside a scope each open is its own.
TEST(SharedDescriptors, StreamsOverOneFileShareOneDescriptorInAScope) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("a.dat", "0123456789");
	const std::string path = tree.path("a.dat");

	OpenCounter counter;
	Common::FSObserverGuard observing(counter);
	std::unique_ptr<Common::SeekableReadStream> survivor;
	{
		Common::DetectionScope scope;
		const Common::FSList listing = tree.listing();
		ASSERT_EQ(listing.size(), 1u);
		std::unique_ptr<Common::SeekableReadStream> byPath(Common::PosixReadStream::open(Common::String(path)));
		survivor.reset(listing[0].createReadStream());
		Common::File file;
		ASSERT_TRUE(byPath && survivor && file.open(listing[0]));
		EXPECT_EQ(counter.descriptors[path], 1);
		EXPECT_EQ(counter.streams[path], 3);

		ASSERT_TRUE(byPath->seek(5));
		EXPECT_EQ(readBytes(*byPath, 2), "56");
		EXPECT_EQ(readBytes(*survivor, 3), "012");
		EXPECT_EQ(readBytes(file, 1), "0");
		byPath.reset();
		file.close();
		EXPECT_EQ(readBytes(*survivor, 3), "345");
	}
	EXPECT_EQ(readBytes(*survivor, 10), "6789");
	EXPECT_EQ(survivor->size(), 10);
	survivor.reset();

	for (int i = 0; i < 2; ++i) {
		std::unique_ptr<Common::SeekableReadStream> stream(Common::PosixReadStream::open(Common::String(path)));
		EXPECT_NE(stream, nullptr);
	}
	EXPECT_EQ(counter.descriptors[path], 3);
}

// Inside a scope a failed open is not tried again, with the same answer;
// a FIFO is never opened.
TEST(SharedDescriptors, AFailedOpenIsNotTriedAgainInAScope) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const bool haveFifo = tree.fifo("pipe");
	const std::string missing = tree.path("missing.dat");

	OpenCounter counter;
	Common::FSObserverGuard observing(counter);
	Common::DetectionScope scope;
	for (int attempt = 0; attempt < 2; ++attempt) {
		Common::String failure;
		bool unreadable = true;
		EXPECT_EQ(Common::PosixReadStream::open(Common::String(missing), Common::PosixReadStream::kCheckFirst, &failure, &unreadable), nullptr);
		EXPECT_EQ(failure, "No such file or directory");
		EXPECT_FALSE(unreadable);
		if (haveFifo) {
			EXPECT_EQ(Common::PosixReadStream::open(Common::String(tree.path("pipe"))), nullptr);
		}
	}
	EXPECT_EQ(counter.stats[missing], 1);
	EXPECT_TRUE(counter.descriptors.empty());
}

// Past its bounds the cache lets the oldest go: a directory's descriptor is
// closed then, a file's only when its last holder lets go too.
TEST(DescriptorCacheTest, LetsTheOldestGoPastItsBounds) {
	Common::DescriptorCache cache(2, 2);
	const int first = someDescriptor();
	ASSERT_GE(first, 0);
	cache.keepDirectory("/games/first/", first);
	cache.keepDirectory("/games/second", someDescriptor());
	EXPECT_EQ(cache.directory("/games/first"), first);
	// The name points into the path given.
	const Common::String file("/games/first/game.dat");
	const char *name = nullptr;
	EXPECT_EQ(cache.directoryOf(file, name), first);
	EXPECT_STREQ(name, "game.dat");
	EXPECT_EQ(cache.directoryOf("/games/first/", name), -1);
	EXPECT_EQ(cache.directoryOf("/games/other/game.dat", name), -1);
	cache.keepDirectory("/games/third", someDescriptor());
	EXPECT_EQ(cache.directory("/games/first"), -1);
	EXPECT_FALSE(isOpen(first));
	EXPECT_GE(cache.directory("/games/second"), 0);
	EXPECT_GE(cache.directory("/games/third"), 0);

	struct stat status = {};
	auto held = std::make_shared<const Common::SharedDescriptor>(someDescriptor(), status);
	const int heldFd = held->fd();
	cache.keepFile("/games/a.dat", {held, "", true});
	cache.keepFile("/games/b.dat", {std::make_shared<const Common::SharedDescriptor>(someDescriptor(), status), "", true});
	cache.keepFile("/games/c.dat", {nullptr, "Permission denied", true});
	EXPECT_EQ(cache.file("/games/a.dat"), nullptr);
	ASSERT_NE(cache.file("/games/c.dat"), nullptr);
	EXPECT_EQ(cache.file("/games/c.dat")->failure, "Permission denied");
	EXPECT_TRUE(isOpen(heldFd));
	held.reset();
	EXPECT_FALSE(isOpen(heldFd));
}

// The root and its files.
TEST(DescriptorCacheTest, TheRootHoldsItsFiles) {
	Common::DescriptorCache cache;
	const int root = someDescriptor();
	ASSERT_GE(root, 0);
	cache.keepDirectory("/", root);
	const Common::String file("/vmlinuz");
	const char *name = nullptr;
	EXPECT_EQ(cache.directoryOf(file, name), root);
	EXPECT_STREQ(name, "vmlinuz");
	EXPECT_EQ(cache.directoryOf("vmlinuz", name), -1);
}

} // namespace
