#ifndef TOOLS_TARVEX_DETECT_PROGRESS_H
#define TOOLS_TARVEX_DETECT_PROGRESS_H

// The progress line of a long scan: directories examined (and of them, how
// many came from the result cache), games found and the directory last
// examined, redrawn in place on a terminal. It is taken
// away before anything else is passed on, and what the next sink holds back
// is written out before it is drawn again, so that a record printed to the
// same terminal never lands in the middle of it.

#include "scan/rendered.h"

#include <chrono>
#include <string>

namespace TarvexDetect {

class ProgressLine : public Scan::RecordSink {
public:
	// Draws on `fd`, which should be a terminal; passes everything to `next`.
	ProgressLine(Scan::RecordSink &next, int fd);
	~ProgressLine() override;
	ProgressLine(const ProgressLine &) = delete;
	ProgressLine &operator=(const ProgressLine &) = delete;

	void directoryExamined(const std::string &path, size_t gamesFound) override;
	void directoryReused(const std::string &path) override;
	void directoryRendered(const std::string &path, Scan::RenderedDirectory &directory) override;
	void idle() override { _next.idle(); }

	// Whether a scan should show one: standard error is a terminal and the
	// user did not ask for quiet.
	static bool wanted(bool quiet);

private:
	void draw(const std::string &path);
	void clear();

	Scan::RecordSink &_next;
	int _fd;
	size_t _directories = 0;
	size_t _games = 0;
	size_t _reused = 0;
	bool _shown = false;
	std::chrono::steady_clock::time_point _lastDrawn;
};

} // namespace TarvexDetect

#endif
