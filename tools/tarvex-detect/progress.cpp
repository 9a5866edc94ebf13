#include "tools/tarvex-detect/progress.h"

#include "common/fd-io.h"
#include "tools/tarvex-detect/printable.h"

#include <sys/ioctl.h>
#include <unistd.h>

using namespace Scan;

namespace TarvexDetect {

namespace {

// Redrawing more often only costs the terminal time.
const std::chrono::milliseconds kRedrawInterval(100);
const size_t kDefaultColumns = 80;

size_t terminalColumns(int fd) {
	winsize size{};
	if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
		return size.ws_col;
	return kDefaultColumns;
}

// Keeps the end of the path, which tells directories apart.
std::string fitted(const std::string &text, size_t columns) {
	if (text.size() <= columns)
		return text;
	if (columns <= 3)
		return std::string();
	size_t start = text.size() - (columns - 3);
	// Not in the middle of a character.
	while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
		++start;
	return "..." + text.substr(start);
}

// The progress line is a courtesy; a terminal that refuses it loses nothing.
void show(int fd, const std::string &bytes) {
	(void)Common::writeAll(fd, bytes);
}

} // namespace

ProgressLine::ProgressLine(RecordSink &next, int fd) : _next(next), _fd(fd) {}

ProgressLine::~ProgressLine() {
	clear();
}

bool ProgressLine::wanted(bool quiet) {
	return !quiet && isatty(STDERR_FILENO);
}

void ProgressLine::directoryExamined(const std::string &path, size_t gamesFound) {
	++_directories;
	_games += gamesFound;
	_next.directoryExamined(path, gamesFound);
	auto now = std::chrono::steady_clock::now();
	if (_shown && now - _lastDrawn < kRedrawInterval)
		return;
	_lastDrawn = now;
	// The records passed on since the line was last drawn go first.
	_next.idle();
	draw(path);
}

void ProgressLine::directoryReused(const std::string &path) {
	++_reused;
	_next.directoryReused(path);
}

void ProgressLine::directoryRendered(const std::string &path, RenderedDirectory &directory) {
	clear();
	_next.directoryRendered(path, directory);
}

void ProgressLine::draw(const std::string &path) {
	std::string counts = std::to_string(_directories) + (_directories == 1 ? " directory" : " directories") +
	                     (_reused > 0 ? " (" + std::to_string(_reused) + " from the cache)" : std::string()) + ", " +
	                     std::to_string(_games) + (_games == 1 ? " game: " : " games: ");
	size_t columns = terminalColumns(_fd);
	// The last column is left free, or some terminals wrap.
	size_t room = columns > counts.size() + 1 ? columns - counts.size() - 1 : 0;
	show(_fd, "\r\033[K" + fitted(counts + fitted(printable(path), room), columns - 1));
	_shown = true;
}

void ProgressLine::clear() {
	if (!_shown)
		return;
	show(_fd, "\r\033[K");
	_shown = false;
}

} // namespace TarvexDetect
