#include "scan/parallel-scan.h"

#include "scan/worker.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include <sys/epoll.h>
#include <unistd.h>

namespace Scan {

namespace {

using Clock = std::chrono::steady_clock;

const char *const kMalformedReply = "detection worker sent a malformed reply";
const char *const kTimedOut = "detection timed out";

// Directories that may be examined ahead of the first one not yet handed
// on, per worker.
const size_t kWindowPerWorker = 16;
// Directories handed to one worker at a time: the one it examines and those
// queued behind it, so that it never waits for this process between two.
const size_t kQueueDepth = 8;
// A worker is given more once its queue is down to this, and then filled up
// in one write: each request costs this process a system call, so fewer of
// them, each for several directories.
const size_t kRefillAt = kQueueDepth / 2;
// Directories of one archive may queue deeper at the worker that was handed
// that archive last: it has the archive open, and a compressed one is read
// once per scan when all its directories go there. Past this, the others
// take them, so that one large archive is not examined by one worker alone.
const size_t kArchiveQueueDepth = kWindowPerWorker;

// One directory of the walk. The entries form the walk's tree as far as it
// is known; an entry is freed once it and everything below it were handed on.
struct WalkEntry {
	enum State { kWaiting, kRunning, kDone };

	WalkEntry(std::string p, int d) : path(std::move(p)), depth(d) {}

	std::string path;
	// Levels below the path given it lies.
	int depth;
	// Of another shard: only listed, to go on with the walk.
	bool walkOnly = false;
	// The result cache was asked about it; what it left for the examination.
	bool cacheAsked = false;
	bool reused = false;
	ReuseAttempt attempt;
	// What the worker sent to be kept, until its outcome confirms it.
	std::optional<std::string> kept;
	State state = kWaiting;
	bool subdirectoriesKnown = false;
	bool handedOn = false;
	DirectoryOutcome outcome;
	std::vector<std::unique_ptr<WalkEntry>> subdirectories;
	// The entries before this one were visited by the hand-on walk.
	size_t nextSubdirectory = 0;
	// Nothing before this one is waiting, or ever will be unless a failed
	// worker's queue is given back: those were started and their own
	// subdirectories are known and settled too.
	size_t settled = 0;
	WalkEntry *parent = nullptr;
	// Where this one stands among the parent's subdirectories.
	size_t index = 0;

	bool isSettled() const { return state != kWaiting && subdirectoriesKnown && settled == subdirectories.size(); }
};

struct Slot {
	std::unique_ptr<Worker> worker;
	// The directory being examined first, then those queued behind it.
	std::deque<WalkEntry *> entries;
	// When the first one's time is up.
	Clock::time_point deadline;
	// innermostArchiveOf the last directory inside an archive handed to this worker.
	std::string archive;
	// The requests for the last `unsent` entries, written once the hand-out
	// is over.
	std::string requests;
	size_t unsent = 0;
};

class ParallelScan {
public:
	ParallelScan(const std::vector<std::string> &paths, const ModuleList &modules, const ParallelScanSettings &settings,
	             const DirectoryRenderer &renderer, RecordSink &sink);
	~ParallelScan();
	ParallelScan(const ParallelScan &) = delete;
	ParallelScan &operator=(const ParallelScan &) = delete;

	void run();

private:
	void handOnFinished();
	void handOn(WalkEntry &entry);
	void dispatch();
	bool anyBusy() const;
	bool mayTakeMore() const;
	WalkEntry *nextToExamine();
	WalkEntry *findWaiting(WalkEntry &entry);
	void giveBack(WalkEntry &entry);
	Slot *slotFor(const WalkEntry &entry);
	Slot *idleSlot();
	void startWorker(Slot &slot);
	void stopWorker(Slot &slot);
	void begin(Slot &slot, WalkEntry &entry);
	void sendRequests(Slot &slot);
	void awaitWorkers();
	void receive(Slot &slot);
	bool handle(Slot &slot, FrameKind kind, std::string_view body);
	void fail(Slot &slot, const std::string &message, bool listHere);
	DirectoryOutcome failedOutcome(const std::string &path, const std::string &message, int position) const;
	void passOver(WalkEntry &entry);
	bool reuseKept(WalkEntry &entry);
	bool isNamed(const WalkEntry &entry) const { return _paths.count(entry.path) != 0; }
	void addSubdirectories(WalkEntry &entry, const std::vector<std::string> &names);

	const ModuleList &_modules;
	ParallelScanSettings _settings;
	// The result cache of this process, or null.
	ExaminationCache *_cache;
	const DirectoryRenderer &_renderer;
	RecordSink &_sink;
	// The paths given, which a worker tells apart from the directories below them.
	std::unordered_set<std::string> _paths;
	WorkerSetup _setup;
	size_t _window;
	// Directories started and not yet handed on.
	size_t _inFlight = 0;
	// A directory was done without a reply since the last wait: a worker
	// failed (and those queued behind it wait again) or one of another shard
	// needed no listing, so the walk can go on with no worker busy.
	bool _doneSinceWait = false;
	WalkEntry _root;
	// The path from the root to the entry to hand on next.
	std::vector<WalkEntry *> _stack;
	// Never resized, so that the workers' replies can be watched with
	// pointers to their slots.
	std::vector<Slot> _slots;
	// Watches the replies of all workers, at a cost per wake-up that does
	// not grow with their number.
	int _events;
	std::vector<epoll_event> _ready;
};

ParallelScan::ParallelScan(const std::vector<std::string> &paths, const ModuleList &modules,
                           const ParallelScanSettings &settings, const DirectoryRenderer &renderer, RecordSink &sink)
	: _modules(modules), _settings(settings), _cache(installedExaminationCache()), _renderer(renderer), _sink(sink), _paths(paths.begin(), paths.end()), _window(std::max<size_t>(1, settings.jobs) * kWindowPerWorker),
	  _root(std::string(), -1), _slots(std::max<size_t>(1, settings.jobs)), _events(epoll_create1(EPOLL_CLOEXEC)), _ready(_slots.size()) {
	if (_events < 0)
		throw std::runtime_error("the scan cannot watch its workers");
	_setup.modules = &_modules;
	_setup.renderer = &_renderer;
	_setup.recursive = settings.recursive;
	_setup.paths = &_paths;
	_setup.keepsResults = _cache != nullptr;
	_root.state = WalkEntry::kDone;
	_root.handedOn = true;
	addSubdirectories(_root, paths);
	_stack.push_back(&_root);
}

ParallelScan::~ParallelScan() {
	close(_events);
}

void ParallelScan::addSubdirectories(WalkEntry &entry, const std::vector<std::string> &names) {
	int depth = entry.depth + 1;
	for (const std::string &name : names) {
		// The paths given are always walked.
		if (&entry == &_root)
			entry.subdirectories.push_back(std::make_unique<WalkEntry>(name, depth));
		else if (_settings.limits.descendsInto(entry.path, name, depth))
			entry.subdirectories.push_back(std::make_unique<WalkEntry>(childLocation(entry.path, name), depth));
		else
			continue;
		WalkEntry &child = *entry.subdirectories.back();
		child.parent = &entry;
		child.index = entry.subdirectories.size() - 1;
		child.walkOnly = !_settings.limits.examines(child.path, depth);
	}
	entry.subdirectoriesKnown = true;
}

void ParallelScan::run() {
	for (;;) {
		handOnFinished();
		if (_stack.empty())
			return;
		dispatch();
		if (!anyBusy()) {
			// Only a worker that died as it was handed directories leaves
			// none busy with some still to examine.
			if (!_doneSinceWait)
				throw std::logic_error("the scan's walk stalled");
			_doneSinceWait = false;
			continue;
		}
		_doneSinceWait = false;
		awaitWorkers();
	}
}

bool ParallelScan::anyBusy() const {
	return std::any_of(_slots.begin(), _slots.end(), [](const Slot &slot) { return !slot.entries.empty(); });
}

// Hands on every finished entry that comes next in walk order.
void ParallelScan::handOnFinished() {
	while (!_stack.empty()) {
		WalkEntry *top = _stack.back();
		if (!top->handedOn) {
			if (top->state != WalkEntry::kDone)
				return;
			handOn(*top);
		}
		if (!top->subdirectoriesKnown)
			return;
		if (top->nextSubdirectory < top->subdirectories.size()) {
			_stack.push_back(top->subdirectories[top->nextSubdirectory++].get());
			continue;
		}
		_stack.pop_back();
		if (!_stack.empty())
			_stack.back()->subdirectories[_stack.back()->nextSubdirectory - 1].reset();
	}
}

void ParallelScan::handOn(WalkEntry &entry) {
	entry.handedOn = true;
	--_inFlight;
	if (entry.reused)
		_sink.directoryReused(entry.path);
	if (entry.outcome.examined)
		_sink.directoryExamined(entry.path, entry.outcome.rendered.games);
	if (entry.outcome.reported)
		_sink.directoryRendered(entry.path, entry.outcome.rendered);
	entry.outcome = DirectoryOutcome();
}

void ParallelScan::dispatch() {
	// Finding the next directory costs a walk over those in flight, so
	// none is looked for while no worker would take it.
	while (mayTakeMore()) {
		WalkEntry *entry = nextToExamine();
		if (!entry)
			break;
		if (entry->walkOnly && !_settings.recursive) {
			passOver(*entry);
			continue;
		}
		if (_cache && !entry->walkOnly && !entry->cacheAsked && reuseKept(*entry))
			continue;
		Slot *slot = slotFor(*entry);
		if (!slot)
			break;
		begin(*slot, *entry);
	}
	for (Slot &slot : _slots) {
		if (slot.unsent > 0)
			sendRequests(slot);
	}
}

// The first waiting entry in walk order, unless the window is full. The
// first entry not yet handed on is always allowed, or nothing would move.
WalkEntry *ParallelScan::nextToExamine() {
	if (_inFlight >= _window)
		return _stack.back()->state == WalkEntry::kWaiting ? _stack.back() : nullptr;
	for (size_t level = _stack.size(); level-- > 0;) {
		if (WalkEntry *found = findWaiting(*_stack[level]))
			return found;
	}
	return nullptr;
}

// Those below the hand-on walk's place are its own levels' to search; the
// settled ones are skipped, so that a search costs little more than the
// entries it finds waiting.
WalkEntry *ParallelScan::findWaiting(WalkEntry &entry) {
	if (entry.state == WalkEntry::kWaiting)
		return &entry;
	entry.settled = std::max(entry.settled, entry.nextSubdirectory);
	for (size_t i = entry.settled; i < entry.subdirectories.size(); ++i) {
		WalkEntry *child = entry.subdirectories[i].get();
		if (WalkEntry *found = findWaiting(*child))
			return found;
		if (i == entry.settled && child->isSettled())
			++entry.settled;
	}
	return nullptr;
}

// An entry queued at a worker that failed waits again, and its walk no
// longer counts as settled.
void ParallelScan::giveBack(WalkEntry &entry) {
	entry.state = WalkEntry::kWaiting;
	entry.subdirectoriesKnown = false;
	--_inFlight;
	for (WalkEntry *child = &entry; child->parent; child = child->parent)
		child->parent->settled = std::min(child->parent->settled, child->index);
}

// Whether slotFor may find a slot for some directory.
bool ParallelScan::mayTakeMore() const {
	for (const Slot &slot : _slots) {
		const size_t queued = slot.entries.size();
		if (queued <= kRefillAt || (queued < kQueueDepth && slot.unsent > 0) ||
		    (!slot.archive.empty() && slot.worker && queued < kArchiveQueueDepth))
			return true;
	}
	return false;
}

// For a directory inside an archive the worker that has that archive open,
// while its queue has room; else idleSlot's.
Slot *ParallelScan::slotFor(const WalkEntry &entry) {
	const std::string archive = innermostArchiveOf(entry.path);
	if (!archive.empty()) {
		for (Slot &slot : _slots) {
			if (slot.worker && slot.archive == archive && slot.entries.size() < kArchiveQueueDepth)
				return &slot;
		}
	}
	return idleSlot();
}

// An idle worker first, then one with room in its queue: down to kRefillAt,
// or being filled up in this hand-out.
Slot *ParallelScan::idleSlot() {
	for (size_t queued = 0; queued < kQueueDepth; ++queued) {
		for (Slot &slot : _slots) {
			if (slot.entries.size() != queued || (queued > kRefillAt && slot.unsent == 0))
				continue;
			if (!slot.worker)
				startWorker(slot);
			return &slot;
		}
	}
	return nullptr;
}

void ParallelScan::startWorker(Slot &slot) {
	std::vector<int> inherited{_events};
	for (const Slot &other : _slots) {
		if (other.worker) {
			const std::vector<int> descriptors = other.worker->descriptors();
			inherited.insert(inherited.end(), descriptors.begin(), descriptors.end());
		}
	}
	slot.worker = Worker::start(_setup, inherited);
	epoll_event watched{};
	watched.events = EPOLLIN;
	watched.data.ptr = &slot;
	if (epoll_ctl(_events, EPOLL_CTL_ADD, slot.worker->replies(), &watched) != 0) {
		slot.worker.reset();
		throw std::runtime_error("the scan cannot watch its workers");
	}
}

void ParallelScan::stopWorker(Slot &slot) {
	if (!slot.worker)
		return;
	epoll_ctl(_events, EPOLL_CTL_DEL, slot.worker->replies(), nullptr);
	slot.worker.reset();
}

void ParallelScan::begin(Slot &slot, WalkEntry &entry) {
	entry.state = WalkEntry::kRunning;
	++_inFlight;
	if (!_settings.recursive)
		entry.subdirectoriesKnown = true;
	if (slot.entries.empty())
		slot.deadline = Clock::now() + _settings.timeout;
	slot.entries.push_back(&entry);
	// Directories on disk in between leave the archive open in the worker.
	if (std::string archive = innermostArchiveOf(entry.path); !archive.empty())
		slot.archive = std::move(archive);
	if (!entry.attempt.digests.empty()) {
		appendFrame(slot.requests, FrameKind::kDigests, encodeReuseAttempt(entry.attempt));
		entry.attempt = ReuseAttempt();
	}
	appendFrame(slot.requests, entry.walkOnly ? FrameKind::kWalk : FrameKind::kExamine, entry.path);
	++slot.unsent;
}

void ParallelScan::sendRequests(Slot &slot) {
	const std::string requests = std::move(slot.requests);
	const bool wasIdle = slot.unsent == slot.entries.size();
	slot.requests.clear();
	slot.unsent = 0;
	if (slot.worker->examine(requests))
		return;
	if (wasIdle) {
		// The worker died while idle: give the directories to a fresh one.
		stopWorker(slot);
		startWorker(slot);
		if (slot.worker->examine(requests))
			return;
	}
	fail(slot, "detection crashed (" + slot.worker->stop() + ")", true);
}

void ParallelScan::awaitWorkers() {
	Clock::time_point earliest = Clock::time_point::max();
	for (const Slot &slot : _slots) {
		if (!slot.entries.empty())
			earliest = std::min(earliest, slot.deadline);
	}
	_sink.idle();
	auto wait = std::chrono::ceil<std::chrono::milliseconds>(earliest - Clock::now());
	int waitMs = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, 60 * 60 * 1000));
	int count = epoll_wait(_events, _ready.data(), static_cast<int>(_ready.size()), waitMs);
	if (count < 0 && errno != EINTR)
		throw std::runtime_error("the scan cannot wait for its workers");
	// An idle worker is watched too: what it says out of turn, or its end,
	// stops it.
	for (int i = 0; i < count; ++i)
		receive(*static_cast<Slot *>(_ready[static_cast<size_t>(i)].data.ptr));
	Clock::time_point now = Clock::now();
	for (Slot &slot : _slots) {
		if (!slot.entries.empty() && now >= slot.deadline)
			fail(slot, kTimedOut, false);
	}
}

void ParallelScan::receive(Slot &slot) {
	const Worker::Arrival arrival = slot.worker->receive();
	FrameKind kind;
	std::string_view body;
	FrameReader::Result result;
	while ((result = slot.worker->nextFrame(kind, body)) == FrameReader::kFrame) {
		if (slot.entries.empty() || !handle(slot, kind, body)) {
			result = FrameReader::kMalformed;
			break;
		}
	}
	if (result == FrameReader::kMalformed) {
		if (!slot.entries.empty())
			fail(slot, kMalformedReply, true);
		else
			stopWorker(slot);
	} else if (arrival == Worker::kGone) {
		if (!slot.entries.empty())
			fail(slot, "detection crashed (" + slot.worker->stop() + ")", true);
		else
			stopWorker(slot);
	}
}

// Takes one frame about the directory the slot's worker examines; false when
// it makes no sense.
bool ParallelScan::handle(Slot &slot, FrameKind kind, std::string_view body) {
	WalkEntry &entry = *slot.entries.front();
	switch (kind) {
	case FrameKind::kSubdirectories: {
		std::vector<std::string> names;
		if (entry.subdirectoriesKnown || !decodeNames(body, names))
			return false;
		addSubdirectories(entry, names);
		return true;
	}
	case FrameKind::kKeep:
		if (!_cache || entry.walkOnly || entry.kept)
			return false;
		entry.kept = std::string(body);
		return true;
	case FrameKind::kOutcome:
		if (!decodeOutcome(body, entry.outcome) || (entry.walkOnly && (entry.outcome.examined || entry.outcome.reported)))
			return false;
		// A worker names no subdirectories of a leaf.
		entry.subdirectoriesKnown = true;
		if (entry.kept) {
			const bool kept = _cache->keepSent(entry.path, isNamed(entry), *entry.kept);
			entry.kept.reset();
			if (!kept)
				return false;
		}
		break;
	default:
		return false;
	}
	entry.state = WalkEntry::kDone;
	slot.entries.pop_front();
	// The worker goes on with the next one at once.
	if (!slot.entries.empty())
		slot.deadline = Clock::now() + _settings.timeout;
	return true;
}

// Ends the slot's worker and gives the directory it was examining the one
// error `message`; those queued behind it were not started and go to another.
void ParallelScan::fail(Slot &slot, const std::string &message, bool listHere) {
	_doneSinceWait = true;
	WalkEntry &entry = *slot.entries.front();
	int position = slot.worker->moduleInProgress();
	stopWorker(slot);
	for (size_t i = 1; i < slot.entries.size(); ++i)
		giveBack(*slot.entries[i]);
	slot.entries.clear();

	entry.outcome = DirectoryOutcome();
	entry.kept.reset();
	entry.state = WalkEntry::kDone;
	// Another shard reports it, with its own examination's fault if any.
	if (entry.walkOnly)
		entry.outcome.examined = false;
	else
		entry.outcome = failedOutcome(entry.path, message, position);
	if (entry.subdirectoriesKnown)
		return;
	Common::FSList listing;
	if (listHere && listDirectory(entry.path, listing))
		addSubdirectories(entry, subdirectoriesToDescend(entry.path, listing));
	entry.subdirectoriesKnown = true;
}

// The outcome of a directory whose worker failed with `message` while asking
// the module at `position` (-1: none).
DirectoryOutcome ParallelScan::failedOutcome(const std::string &path, const std::string &message, int position) const {
	DirectoryReport report;
	report.path = path;
	const char *engineId = position >= 0 && static_cast<size_t>(position) < _modules.size() ? _modules[position]->getEngineId() : nullptr;
	report.errors.push_back(ModuleError{engineId ? engineId : "", message});
	DirectoryOutcome outcome;
	outcome.reported = true;
	outcome.rendered = renderDirectory(report, _renderer);
	return outcome;
}

// A directory of another shard in a scan that does not descend: there is
// nothing to do for it.
void ParallelScan::passOver(WalkEntry &entry) {
	_doneSinceWait = true;
	++_inFlight;
	entry.state = WalkEntry::kDone;
	entry.subdirectoriesKnown = true;
	entry.outcome = DirectoryOutcome();
	entry.outcome.examined = false;
}

// A directory whose kept result still holds is done here: its result is
// handed on as an examination's, and the walk goes on into the names kept
// with it. Asked once per directory; a miss leaves the digests kept for the
// examination.
bool ParallelScan::reuseKept(WalkEntry &entry) {
	entry.cacheAsked = true;
	DirectoryReport report;
	std::vector<std::string> names;
	if (!_cache->reuse(entry.path, isNamed(entry), report, names, entry.attempt))
		return false;
	_doneSinceWait = true;
	++_inFlight;
	entry.state = WalkEntry::kDone;
	entry.reused = true;
	entry.outcome = DirectoryOutcome();
	entry.outcome.reported = isWorthReporting(report, _settings.recursive);
	if (entry.outcome.reported)
		entry.outcome.rendered = renderDirectory(report, _renderer);
	if (_settings.recursive)
		addSubdirectories(entry, names);
	else
		entry.subdirectoriesKnown = true;
	return true;
}

} // namespace

namespace {

// The reports themselves, for a ScanSink: the workers render each as its
// wire form, and this process reads it back.
class ReportEncoder : public DirectoryRenderer {
public:
	void render(const DirectoryReport &report, RenderedDirectory &rendered) const override {
		rendered.record = encodeReport(report);
	}
};

class ReportDecoder : public RecordSink {
public:
	explicit ReportDecoder(ScanSink &next) : _next(next) {}

	void directoryExamined(const std::string &path, size_t gamesFound) override { _next.directoryExamined(path, gamesFound); }
	void directoryReused(const std::string &path) override { _next.directoryReused(path); }
	void directoryRendered(const std::string &path, RenderedDirectory &directory) override {
		DirectoryReport report;
		if (!decodeReport(directory.record, report)) {
			report = DirectoryReport();
			report.errors.push_back(ModuleError{std::string(), kMalformedReply});
		}
		report.path = path;
		if (directory.unreadable)
			_next.directoryUnreadable(path, unreadableReason(report));
		else
			_next.directoryScanned(std::move(report));
	}

private:
	ScanSink &_next;
};

} // namespace

void scanInWorkers(const std::vector<std::string> &paths, const ModuleList &modules, const ParallelScanSettings &settings,
                   const DirectoryRenderer &renderer, RecordSink &sink) {
	ParallelScan scan(paths, modules, settings, renderer, sink);
	scan.run();
}

void scanInWorkers(const std::vector<std::string> &paths, const ModuleList &modules, const ParallelScanSettings &settings,
                   ScanSink &sink) {
	ReportEncoder encoder;
	ReportDecoder decoder(sink);
	scanInWorkers(paths, modules, settings, encoder, decoder);
}

} // namespace Scan
