#ifndef TOOLS_TARVEX_DETECT_PROGRESS_H
#define TOOLS_TARVEX_DETECT_PROGRESS_H

// The progress line of a long scan: directories examined, games found and
// the directory last examined, redrawn in place on a terminal. It is taken
// away before anything else is passed on, so that a record printed to the
// same terminal never lands in the middle of it.

#include "scan/scan.h"

#include <chrono>
#include <string>

namespace TarvexDetect {

class ProgressLine : public Scan::ScanSink {
public:
	// Draws on `fd`, which should be a terminal; passes everything to `next`.
	ProgressLine(Scan::ScanSink &next, int fd);
	~ProgressLine() override;
	ProgressLine(const ProgressLine &) = delete;
	ProgressLine &operator=(const ProgressLine &) = delete;

	void directoryExamined(const std::string &path, size_t gamesFound) override;
	void directoryScanned(Scan::DirectoryReport report) override;
	void directoryUnreadable(const std::string &path, const std::string &reason) override;

	// Whether a scan should show one: standard error is a terminal and the
	// user did not ask for quiet.
	static bool wanted(bool quiet);

private:
	void draw(const std::string &path);
	void clear();

	Scan::ScanSink &_next;
	int _fd;
	size_t _directories = 0;
	size_t _games = 0;
	bool _shown = false;
	std::chrono::steady_clock::time_point _lastDrawn;
};

} // namespace TarvexDetect

#endif
