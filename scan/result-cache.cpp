/*
 * Decides whether a kept result can stand in for examining a directory, and passes new results to
 * the store. A lookup must pass the dependency check and then decode before it counts as a hit.
 * New results arrive either as a report to encode or already encoded, and finish() hands over the
 * run's counts once.
 */
#include "scan/result-cache.h"

#include "scan/wire.h"

#include <ctime>

namespace Scan {

namespace {

int64_t nowNs() {
	struct timespec now;
	clock_gettime(CLOCK_REALTIME, &now);
	return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

bool ResultCache::reuse(const std::string &location, bool named, DirectoryReport &report, std::vector<std::string> &subdirectories,
                        ReuseAttempt &attempt) {
	attempt = ReuseAttempt();
	++_asked;
	KeptResult kept;
	if (!_store->find(location, named, kept))
		return false;
	// Set before the checks below, so that a result that fails them still leaves its digests and
	// their time with the caller; a hit clears them again.
	attempt.digests = std::move(kept.digests);
	attempt.digestsAtNs = kept.examinedAtNs;
	if (checkDependencies(location, kept.dependencies, kept.examinedAtNs) != Freshness::kFresh)
		return false;
	// If only the names fail to decode, `report` is already filled, so the caller must not use it
	// after false.
	if (!decodeReport(kept.report, report) || !decodeNames(kept.subdirectories, subdirectories))
		return false;
	report.path = location;
	attempt = ReuseAttempt();
	++_hits;
	return true;
}

void ResultCache::keep(const std::string &location, bool named, const DirectoryReport &report,
                       const std::vector<std::string> &subdirectories, const DependencySet &dependencies) {
	if (keepable(report, dependencies))
		_store->keep(location, named, keptResultOf(report, subdirectories, dependencies));
}

bool ResultCache::keepSent(const std::string &location, bool named, std::string_view sent) {
	KeptResult kept;
	// keepable() is not asked here, so the sender must have applied it.
	if (!decodeKeptResult(sent, kept))
		return false;
	_store->keep(location, named, std::move(kept));
	return true;
}

void ResultCache::finish() {
	if (_finished)
		return;
	_finished = true;
	// _asked includes the hits: 10 lookups with 7 hits hand over 10 and 7, not 3 and 7.
	_store->finish(RunFigures{_asked, _hits, nowNs()});
}

std::vector<std::string> ResultCache::takeWarnings() {
	return _store->takeWarnings();
}

bool keepable(const DirectoryReport &report, const DependencySet &dependencies) {
	return !report.unreadable && report.errors.empty() && dependencies.keepable();
}

KeptResult keptResultOf(const DirectoryReport &report, const std::vector<std::string> &subdirectories,
                        const DependencySet &dependencies) {
	KeptResult kept;
	kept.report = encodeReport(report);
	kept.subdirectories = encodeNames(subdirectories);
	kept.dependencies = dependencies.encode();
	kept.digests = dependencies.encodeDigests();
	kept.examinedAtNs = dependencies.examinedAtNs();
	return kept;
}

} // namespace Scan
