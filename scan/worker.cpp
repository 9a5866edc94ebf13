#include "scan/worker.h"

#include "common/detection-scope.h"
#include "common/fd-io.h"
#include "scan/result-cache.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Scan {

// Shared between the scan and one worker: which module the worker is asking,
// so that a crash can be put down to it without a message per module.
struct WorkerProgress {
	std::atomic<int32_t> module{-1};
};

namespace {

// Waits for the next frame; false at the end of the stream or on a broken one.
bool awaitFrame(int fd, FrameReader &reader, Frame &frame) {
	for (;;) {
		FrameReader::Result result = reader.next(frame);
		if (result != FrameReader::kIncomplete)
			return result == FrameReader::kFrame;
		const size_t kChunk = 4096;
		const ssize_t got = Common::readSome(fd, reader.space(kChunk), kChunk);
		if (got <= 0)
			return false;
		reader.commit(static_cast<size_t>(got));
	}
}

bool sendOutcome(int fd, const DirectoryOutcome &outcome) {
	return Common::writeAll(fd, frameBytes(FrameKind::kOutcome, encodeOutcome(outcome)));
}

bool sendKeptResult(int out, const DirectoryReport &report, const std::vector<std::string> &names, const DependencySet &dependencies) {
	if (!keepable(report, dependencies))
		return true;
	return Common::writeAll(out, frameBytes(FrameKind::kKeep, encodeKeptResult(keptResultOf(report, names, dependencies))));
}

bool examineDirectory(int out, const WorkerSetup &setup, WorkerProgress &progress, const std::string &path,
                      const ReuseAttempt &attempt) {
	// One directory's detection: its listing and all modules' reads of it.
	Common::DetectionScope scope;
	std::optional<DependencySet> dependencies;
	if (setup.keepsResults)
		dependencies.emplace(path).reuseDigests(attempt.digests, attempt.digestsAtNs);
	const bool named = setup.paths && setup.paths->count(path) != 0;
	ExaminedDirectory examined(path, named);
	Common::FSList listing;
	DirectoryOutcome outcome;
	if (!listDirectory(path, listing)) {
		const UnlistedDirectory unlisted = unlistedDirectory(path);
		outcome.examined = unlisted.isDirectory;
		outcome.reported = true;
		outcome.rendered = renderDirectory(unreadableDirectory(path, unlisted.reason), *setup.renderer);
		return sendOutcome(out, outcome);
	}
	// Sent before detection starts, so that the walk goes on below this
	// directory even if detection never ends. A leaf sends none: its
	// outcome says there is nothing below it, and so does a listing made
	// after a crash.
	const std::vector<std::string> names = subdirectoriesToDescend(path, listing);
	if (setup.recursive && !names.empty() && !Common::writeAll(out, frameBytes(FrameKind::kSubdirectories, encodeNames(names))))
		return false;
	DirectoryReport report = scanListing(path, listing, *setup.modules,
	                                     [&](size_t position) { progress.module.store(static_cast<int32_t>(position)); });
	progress.module.store(-1);
	if (dependencies) {
		dependencies->finish();
		if (!sendKeptResult(out, report, names, *dependencies))
			return false;
	}
	// One a recursive scan leaves out found nothing: its counts are all 0.
	outcome.reported = isWorthReporting(report, setup.recursive);
	if (outcome.reported)
		outcome.rendered = renderDirectory(report, *setup.renderer);
	return sendOutcome(out, outcome);
}

// Lists a directory of another shard, for the walk only: what it holds is
// the other shard's to report, and so is a failure to list it.
bool walkDirectory(int out, const WorkerSetup &setup, const std::string &path) {
	Common::DetectionScope scope;
	const bool named = setup.paths && setup.paths->count(path) != 0;
	ExaminedDirectory examined(path, named);
	Common::FSList listing;
	DirectoryOutcome outcome;
	outcome.examined = false;
	outcome.reported = false;
	if (setup.recursive && listDirectory(path, listing)) {
		const std::vector<std::string> names = subdirectoriesToDescend(path, listing);
		if (!names.empty() && !Common::writeAll(out, frameBytes(FrameKind::kSubdirectories, encodeNames(names))))
			return false;
	}
	return sendOutcome(out, outcome);
}

// `attempt`: what a kDigests frame handed over for the next examination.
bool serveRequest(int out, const WorkerSetup &setup, WorkerProgress &progress, const Frame &frame, ReuseAttempt &attempt) {
	switch (frame.kind) {
	case FrameKind::kExamine:
		return examineDirectory(out, setup, progress, frame.body, std::exchange(attempt, ReuseAttempt()));
	case FrameKind::kWalk:
		return walkDirectory(out, setup, frame.body);
	case FrameKind::kDigests:
		return decodeReuseAttempt(frame.body, attempt);
	default:
		return false;
	}
}

// Takes requests from `in` and answers on `out`.
[[noreturn]] void serve(int in, int out, pid_t parent, const WorkerSetup &setup, WorkerProgress &progress) {
	int status = 1;
	try {
		// The parent may have gone before the request took effect.
		if (prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && getppid() == parent) {
			// The scan's cache is the scan's process's alone.
			installExaminationCache(nullptr);
			FrameReader reader;
			Frame frame;
			ReuseAttempt attempt;
			while (awaitFrame(in, reader, frame) && serveRequest(out, setup, progress, frame, attempt)) {
			}
			status = 0;
		}
	} catch (...) {
		status = 1;
	}
	_exit(status);
}

std::string describeEnding(int status) {
	if (WIFSIGNALED(status))
		return "signal " + std::to_string(WTERMSIG(status));
	if (WIFEXITED(status))
		return "exit status " + std::to_string(WEXITSTATUS(status));
	return "status " + std::to_string(status);
}

[[noreturn]] void failToStart(int error) {
	throw std::system_error(error, std::generic_category(), "cannot start a scan worker");
}

} // namespace

std::unique_ptr<Worker> Worker::start(const WorkerSetup &setup, const std::vector<int> &inherited) {
	// Requests go over a socket, which a write to a worker that has gone
	// cannot end this process by SIGPIPE; replies, the bulk of the bytes,
	// over a pipe, which moves them at less cost.
	int ends[2];
	if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
		failToStart(errno);
	int replies[2];
	if (pipe2(replies, O_CLOEXEC) != 0 || fcntl(replies[0], F_SETFL, O_NONBLOCK) != 0) {
		int error = errno;
		close(ends[0]);
		close(ends[1]);
		failToStart(error);
	}
	void *shared = mmap(nullptr, sizeof(WorkerProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
	if (shared == MAP_FAILED) {
		int error = errno;
		for (int descriptor : {ends[0], ends[1], replies[0], replies[1]})
			close(descriptor);
		failToStart(error);
	}
	WorkerProgress *progress = new (shared) WorkerProgress();

	// What is buffered now would otherwise be written by the worker too.
	std::cout.flush();
	std::cerr.flush();
	std::fflush(nullptr);
	pid_t parent = getpid();
	pid_t pid = fork();
	if (pid == 0) {
		close(ends[0]);
		close(replies[0]);
		for (int descriptor : inherited)
			close(descriptor);
		serve(ends[1], replies[1], parent, setup, *progress);
	}
	int error = errno;
	close(ends[1]);
	close(replies[1]);
	if (pid < 0) {
		close(ends[0]);
		close(replies[0]);
		munmap(shared, sizeof(WorkerProgress));
		failToStart(error);
	}
	return std::unique_ptr<Worker>(new Worker(pid, ends[0], replies[0], progress));
}

Worker::~Worker() {
	stop();
	close(_socket);
	close(_replies);
	munmap(_progress, sizeof(WorkerProgress));
}

bool Worker::examine(const std::string &requests) {
	return Common::sendAll(_socket, requests);
}

Worker::Arrival Worker::receive() {
	const size_t kChunk = 65536;
	for (;;) {
		ssize_t got = read(_replies, _reader.space(kChunk), kChunk);
		if (got > 0) {
			_reader.commit(static_cast<size_t>(got));
			// Less than a chunk is all there was; the end, if it came, is
			// there for the next call.
			if (static_cast<size_t>(got) < kChunk)
				return kArrived;
			continue;
		}
		if (got < 0 && errno == EINTR)
			continue;
		return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? kArrived : kGone;
	}
}

FrameReader::Result Worker::nextFrame(FrameKind &kind, std::string_view &body) {
	return _reader.next(kind, body);
}

int Worker::moduleInProgress() const {
	return _progress->module.load();
}

std::string Worker::stop() {
	if (_pid > 0) {
		kill(_pid, SIGKILL);
		int status = 0;
		while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
		}
		_ending = describeEnding(status);
		_pid = -1;
	}
	return _ending;
}

} // namespace Scan
