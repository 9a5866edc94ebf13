// The wrappers of the file layer's calls: an interrupted call is made again
// (close excepted), an error reaches the caller as it came, and the stream,
// the listing and whole reads continue short counts to the same result.
#include "common/io-calls.h"

#include "common/fd-io.h"
#include "common/fs.h"
#include "common/io_fault_plan.h"
#include "common/posix-read-stream.h"
#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Common::Io::IoCall;
using Common::Io::IoFault;

// Bytes that show where a lost or repeated chunk would be.
std::string numberedBytes(size_t size) {
	std::string bytes(size, '\0');
	// The factor 7 alone would repeat every 256 bytes. The i / 251 term shifts the pattern: byte 0
	// is 0, while byte 256 is (1792 + 1) & 0xFF = 1, so a chunk lost or repeated at such a
	// boundary changes the result.
	for (size_t i = 0; i < size; ++i)
		bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
	return bytes;
}

// Opens the file and the directory with plain system calls before a test installs its fault plan,
// so that the plan counts just the wrapper calls under test.
class IoCallsTest : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(_tree.valid());
		_tree.file("data.bin", numberedBytes(1000));
		_fd = ::open(_tree.path("data.bin").c_str(), O_RDONLY | O_CLOEXEC);
		ASSERT_GE(_fd, 0);
		_dirFd = ::open(_tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
		ASSERT_GE(_dirFd, 0);
	}
	// GoogleTest runs this even when SetUp stopped at an assertion, so either descriptor may still
	// be -1.
	void TearDown() override {
		if (_fd >= 0)
			::close(_fd);
		if (_dirFd >= 0)
			::close(_dirFd);
	}

	// One call of each wrapper, on the fixture's file and directory; the
	// result as the wrapper gave it.
	struct Call {
		const char *name;
		// Tells the fault plan which calls to hit and count. Wrappers can share a kind, as read
		// and pread do.
		IoCall kind;
		std::function<long(IoCallsTest &)> make;
	};
	static std::vector<Call> calls() {
		return {
			{"openAt", IoCall::kOpen,
			 [](IoCallsTest &t) {
				 const int fd = Common::Io::openAt(t._dirFd, "data.bin", O_RDONLY | O_CLOEXEC);
				 // The new descriptor is closed with the plain call, which the plan does not see,
				 // and success is given as 0. On failure nothing runs in between that could change
				 // errno.
				 if (fd >= 0)
					 ::close(fd);
				 return fd < 0 ? -1L : 0L;
			 }},
			{"read", IoCall::kRead, [](IoCallsTest &t) { char b[16]; return long(Common::Io::read(t._fd, b, sizeof b)); }},
			{"pread", IoCall::kRead, [](IoCallsTest &t) { char b[16]; return long(Common::Io::pread(t._fd, b, sizeof b, 100)); }},
			{"statAt", IoCall::kStat, [](IoCallsTest &t) { struct stat st; return long(Common::Io::statAt(t._dirFd, "data.bin", st, 0)); }},
			{"statDescriptor", IoCall::kStat, [](IoCallsTest &t) { struct stat st; return long(Common::Io::statDescriptor(t._fd, st)); }},
			{"readDirectory", IoCall::kReadDirectory,
			 [](IoCallsTest &t) {
				 alignas(struct dirent64) char b[4096];
				 return long(Common::Io::readDirectory(t._dirFd, b, sizeof b));
			 }},
		};
	}

	TempTree _tree;
	int _fd = -1;
	int _dirFd = -1;
};

TEST_F(IoCallsTest, AnInterruptedCallIsMadeAgain) {
	for (const Call &call : calls()) {
		SCOPED_TRACE(call.name);
		IoFaultPlan plan({call.kind}, 1, IoFaultPlan::error(EINTR));
		// Zero is a success as well: both stat wrappers return it.
		EXPECT_GE(call.make(*this), 0);
		EXPECT_TRUE(plan.fired());
		EXPECT_EQ(plan.count(call.kind), 2u) << "the interrupted attempt and the one after";
	}
}

TEST_F(IoCallsTest, AnErrorReachesTheCallerAfterOneAttempt) {
	for (const int error : {EIO, EACCES, ENOMEM}) {
		for (const Call &call : calls()) {
			SCOPED_TRACE(std::string(call.name) + ": " + std::strerror(error));
			IoFaultPlan plan({call.kind}, 1, IoFaultPlan::error(error));
			// Cleared so that a value left by the round before cannot pass for this call's error.
			errno = 0;
			EXPECT_EQ(call.make(*this), -1);
			EXPECT_EQ(errno, error);
			EXPECT_EQ(plan.count(call.kind), 1u);
		}
	}
}

// On Linux a descriptor is gone whatever close answers: asking again could
// close a descriptor another thread has just been given.
TEST_F(IoCallsTest, CloseIsNeverMadeAgainAndTheDescriptorIsGoneEvenWhenItFails) {
	for (const int error : {EINTR, EIO}) {
		SCOPED_TRACE(std::strerror(error));
		// Works on a duplicate, because the fixture's own descriptor has to stay open for
		// TearDown.
		const int fd = ::dup(_fd);
		ASSERT_GE(fd, 0);
		IoFaultPlan plan({IoCall::kClose}, 1, IoFaultPlan::error(error));
		errno = 0;
		EXPECT_EQ(Common::Io::close(fd), -1);
		EXPECT_EQ(errno, error);
		EXPECT_EQ(plan.count(IoCall::kClose), 1u);
		// A plain fcntl on a closed descriptor fails with EBADF, which shows that the number was
		// released although close reported an error.
		EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
		EXPECT_EQ(errno, EBADF);
	}
}

// Every read and directory read of the kinds given asks for less than its
// caller wants; nothing fails.
class EveryCallShort : public Common::Io::IoFaultInjector {
public:
	explicit EveryCallShort(IoFaultPlan::Kinds kinds) : _kinds(kinds) { Common::Io::setIoFaultInjector(this); }
	// Sets the shared injector to null instead of restoring an earlier one, so two injectors must
	// not be alive at once.
	~EveryCallShort() { Common::Io::setIoFaultInjector(nullptr); }
	IoFault before(IoCall call) override {
		// A default IoFault lets the call through unchanged.
		if (!_kinds.has(call))
			return IoFault();
		++shortened;
		return IoFaultPlan::shortCount();
	}
	int shortened = 0;

private:
	IoFaultPlan::Kinds _kinds;
};

std::string readThroughStream(const std::string &path, int flags, uint32_t chunk) {
	std::unique_ptr<Common::PosixReadStream> stream(Common::PosixReadStream::open(path.c_str(), flags));
	if (!stream)
		return "(no stream)";
	std::string bytes;
	std::vector<char> buffer(chunk);
	// Stops at the first count below chunk, without trying again. A stream that passed a shortened
	// read on to its caller would therefore end the loop early and give truncated bytes. After the
	// loop, err tells a read error from the end of the file.
	for (;;) {
		const uint32_t got = stream->read(buffer.data(), chunk);
		bytes.append(buffer.data(), got);
		if (got < chunk)
			break;
	}
	return stream->err() ? "(read error)" : bytes;
}

std::string listedNames(const std::string &path) {
	Common::FSList entries;
	if (!Common::FSNode(Common::String(path.c_str())).getChildren(entries, Common::FSNode::kListAll))
		return "(not listed)";
	std::string names;
	for (const Common::FSNode &entry : entries)
		names += entry.getName().std() + "\n";
	return names;
}

std::string readAllOf(const std::string &path) {
	const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	std::string bytes;
	const Common::ReadAllResult result = Common::readAll(fd, 1 << 24, bytes);
	::close(fd);
	return result == Common::ReadAllResult::kComplete ? bytes : "(not complete)";
}

TEST(IoCallsShortCounts, AreContinuedToTheSameResult) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// The size, 204817 bytes, is no multiple of the chunks used below: reading by 5000 takes 40
	// full reads and one of 4817, so each stream case ends inside a chunk.
	const std::string big = numberedBytes(200 * 1024 + 17);
	tree.file("big.bin", big);
	// Enough entries, with long names, for many directory reads.
	for (int i = 0; i < 300; ++i)
		tree.file("many/" + std::string(200, 'a' + i % 26) + std::to_string(i));
	const std::string file = tree.path("big.bin");
	const std::string many = tree.path("many");

	struct Case {
		const char *name;
		IoFaultPlan::Kinds kinds;
		std::function<std::string()> run;
	};
	const Case cases[] = {
		{"buffered stream, small reads", {IoCall::kRead}, [&] { return readThroughStream(file, Common::PosixReadStream::kCheckFirst, 100); }},
		{"buffered stream, large reads", {IoCall::kRead}, [&] { return readThroughStream(file, Common::PosixReadStream::kCheckFirst, 70000); }},
		{"unbuffered stream", {IoCall::kRead}, [&] { return readThroughStream(file, Common::PosixReadStream::kUnbuffered, 5000); }},
		{"listing", {IoCall::kReadDirectory}, [&] { return listedNames(many); }},
		{"whole read", {IoCall::kRead}, [&] { return readAllOf(file); }},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const std::string plain = c.run();
		ASSERT_FALSE(plain.empty());
		// The helpers' failure texts begin with a parenthesis. Without this check a helper that
		// failed in both runs would compare equal. Real results cannot start that way: the file's
		// first byte is 0 and the names begin with letters.
		ASSERT_NE(plain[0], '(') << plain;
		// Installed after the plain run, so that run is the unshortened reference; it is removed
		// at the end of each round.
		EveryCallShort shortening(c.kinds);
		EXPECT_EQ(c.run(), plain);
		// Guards against a case whose calls bypass the injector and so would match without testing
		// anything.
		EXPECT_GT(shortening.shortened, 1) << "the calls were shortened more than once";
	}
	// The loop shows only that two runs agree, so one result is also compared with the bytes
	// written.
	EXPECT_EQ(readThroughStream(file, Common::PosixReadStream::kCheckFirst, 100), big);
}

} // namespace
