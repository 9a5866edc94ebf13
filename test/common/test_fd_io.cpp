// Whole transfers over descriptors: every byte arrives although the kernel
// interrupts and shortens the calls; the end, the limit and a gone peer are
// told apart.
#include "common/fd-io.h"

#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Bytes that show where a lost or repeated chunk would be.
std::string numberedBytes(size_t size) {
	std::string bytes(size, '\0');
	for (size_t i = 0; i < size; ++i)
		bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
	return bytes;
}

// SIGALRM every millisecond, with a handler that does not restart calls,
// so that reads and writes that wait end early with EINTR.
class Interruptions {
public:
	Interruptions() {
		struct sigaction action = {};
		action.sa_handler = [](int) { ++count(); };
		sigemptyset(&action.sa_mask);
		sigaction(SIGALRM, &action, &_saved);
		itimerval every = {{0, 1000}, {0, 1000}};
		setitimer(ITIMER_REAL, &every, nullptr);
	}
	~Interruptions() {
		itimerval off = {};
		setitimer(ITIMER_REAL, &off, nullptr);
		sigaction(SIGALRM, &_saved, nullptr);
	}
	static std::atomic<int> &count() {
		static std::atomic<int> signals{0};
		return signals;
	}

private:
	struct sigaction _saved;
};

// A helper thread that never takes the signal, so it lands in the call under test.
void blockAlarmHere() {
	sigset_t alarm;
	sigemptyset(&alarm);
	sigaddset(&alarm, SIGALRM);
	pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
}

TEST(FdIoTest, ReadsThatWaitForAWriterSurviveInterruptions) {
	const std::string sent = numberedBytes(4 * 1024 * 1024);
	int ends[2];
	ASSERT_EQ(0, pipe(ends));
	Interruptions interruptions;
	const int before = Interruptions::count().load();

	bool written = false;
	std::thread writer([&] {
		blockAlarmHere();
		// Pauses leave the reader waiting in read(2) on an empty pipe.
		for (size_t at = 0; at < sent.size() && (written = Common::writeAll(ends[1], sent.data() + at, 256 * 1024)); at += 256 * 1024)
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		close(ends[1]);
	});
	std::string received;
	const Common::ReadAllResult result = Common::readAll(ends[0], sent.size(), received);
	// A read that gave up early must not leave the writer waiting for ever.
	struct sigaction ignore = {}, saved;
	ignore.sa_handler = SIG_IGN;
	sigaction(SIGPIPE, &ignore, &saved);
	close(ends[0]);
	writer.join();
	sigaction(SIGPIPE, &saved, nullptr);

	EXPECT_TRUE(written);
	EXPECT_EQ(Common::ReadAllResult::kComplete, result);
	EXPECT_TRUE(received == sent) << received.size() << " bytes of " << sent.size();
	EXPECT_GT(Interruptions::count().load(), before) << "no call was interrupted";
}

TEST(FdIoTest, WritesThatWaitForAReaderSurviveInterruptions) {
	const std::string sent = numberedBytes(4 * 1024 * 1024);
	int ends[2];
	ASSERT_EQ(0, pipe(ends));
	Interruptions interruptions;

	std::string received;
	std::thread reader([&] {
		blockAlarmHere();
		char buffer[4096];
		for (ssize_t got; (got = Common::readSome(ends[0], buffer, sizeof(buffer))) > 0;) {
			received.append(buffer, static_cast<size_t>(got));
			if (received.size() % (256 * 1024) < sizeof(buffer))
				std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
	});
	const bool written = Common::writeAll(ends[1], sent);
	close(ends[1]);
	reader.join();
	close(ends[0]);

	EXPECT_TRUE(written);
	EXPECT_TRUE(received == sent) << received.size() << " bytes of " << sent.size();
}

TEST(FdIoTest, ReadAllStopsAtItsLimit) {
	struct Case {
		size_t size;
		size_t limit;
		Common::ReadAllResult result;
	};
	const Case cases[] = {
		{0, 0, Common::ReadAllResult::kComplete},
		{100, 100, Common::ReadAllResult::kComplete},
		{101, 100, Common::ReadAllResult::kTooLarge},
		// Past the first read's worth.
		{200000, 199999, Common::ReadAllResult::kTooLarge},
		{200000, 200000, Common::ReadAllResult::kComplete},
	};
	TempTree tree;
	for (const Case &c : cases) {
		const std::string sent = numberedBytes(c.size);
		tree.file("input", sent);
		const int fd = open(tree.path("input").c_str(), O_RDONLY | O_CLOEXEC);
		ASSERT_GE(fd, 0);
		std::string received = "kept:";
		EXPECT_EQ(c.result, Common::readAll(fd, c.limit, received)) << c.size << " of at most " << c.limit;
		close(fd);
		EXPECT_EQ(0u, received.rfind("kept:", 0)) << "appends to what was there";
		EXPECT_LE(received.size(), 5 + c.limit);
		if (c.result == Common::ReadAllResult::kComplete) {
			EXPECT_TRUE(received == "kept:" + sent) << c.size;
		}
	}
}

TEST(FdIoTest, FailuresLeaveTheSystemsReasonInErrno) {
	int ends[2];
	ASSERT_EQ(0, pipe(ends));
	std::string bytes;
	errno = 0;
	// The read end refuses writes, the write end reads.
	EXPECT_FALSE(Common::writeAll(ends[0], std::string("x")));
	EXPECT_EQ(EBADF, errno);
	errno = 0;
	EXPECT_EQ(Common::ReadAllResult::kFailed, Common::readAll(ends[1], 10, bytes));
	EXPECT_EQ(EBADF, errno);
	close(ends[0]);
	close(ends[1]);
}

TEST(FdIoTest, SendingToAPeerThatHasGoneFailsWithoutASignal) {
	int ends[2];
	ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, ends));
	close(ends[1]);
	// SIGPIPE would end this test's process.
	errno = 0;
	EXPECT_FALSE(Common::sendAll(ends[0], numberedBytes(1000)));
	EXPECT_EQ(EPIPE, errno);
	close(ends[0]);
}

} // namespace
