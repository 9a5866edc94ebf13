/*
 * Renders directory reports and passes the results to a RecordSink. For a scan in this process,
 * scanPath puts an adapter in front of the caller's sink, which renders each report as the walk
 * delivers it.
 */
#include "scan/rendered.h"

namespace Scan {

RenderedDirectory renderDirectory(const DirectoryReport &report, const DirectoryRenderer &renderer) {
	RenderedDirectory rendered;
	rendered.games = static_cast<uint32_t>(report.games.size());
	rendered.errors = static_cast<uint32_t>(report.errors.size());
	rendered.unreadable = report.unreadable;
	// The counts are filled in first, so the renderer finds them already set in `rendered`.
	renderer.render(report, rendered);
	return rendered;
}

namespace {

// Renders what the in-process walk reports. The walk goes on to examine the
// next directory after each record, so the sink may write it out at once.
class RenderingSink : public ScanSink {
public:
	RenderingSink(const DirectoryRenderer &renderer, RecordSink &next) : _renderer(renderer), _next(next) {}

	void directoryExamined(const std::string &path, size_t gamesFound) override { _next.directoryExamined(path, gamesFound); }
	void directoryReused(const std::string &path) override { _next.directoryReused(path); }
	void directoryScanned(DirectoryReport report) override { handOn(report); }
	void directoryUnreadable(const std::string &path, const std::string &reason) override {
		handOn(unreadableDirectory(path, reason));
	}

private:
	void handOn(const DirectoryReport &report) {
		RenderedDirectory rendered = renderDirectory(report, _renderer);
		// `rendered` ends with this call, so a sink that holds records back must move or copy them
		// here.
		_next.directoryRendered(report.path, rendered);
		_next.idle();
	}

	const DirectoryRenderer &_renderer;
	RecordSink &_next;
};

} // namespace

void scanPath(const std::string &path, bool recursive, const WalkLimits &limits, const ModuleList &modules,
              const DirectoryRenderer &renderer, RecordSink &sink) {
	RenderingSink rendering(renderer, sink);
	// Five arguments pick the overload that takes a ScanSink, so this does not call itself.
	scanPath(path, recursive, limits, modules, rendering);
}

} // namespace Scan
