/*
 * Formats diagnostics and routes them to an installed observer, or to stderr when there is none.
 * Debug output is first filtered by a level and, for debugC, a channel mask. An error is reported
 * and then thrown as HostError, which callGuarded turns back into a false result with a message.
 */
#include "common/textconsole.h"
#include "common/system.h"

#include <cstdarg>
#include <cstdio>

namespace Common {

namespace {

LogObserver g_observer;
DebugObserver g_debugObserver;
// At -1 even level 0 messages are suppressed.
int g_debugLevel = -1;
uint32_t g_debugChannels = 0;

void emit(LogKind kind, const String &text) {
	if (g_observer) {
		g_observer(kind, text);
		return;
	}
	// Without an observer, a kDebug message is dropped here.
	if (kind == LogKind::kWarning)
		std::fprintf(stderr, "WARNING: %s!\n", text.c_str());
	else if (kind != LogKind::kDebug)
		std::fprintf(stderr, "%s\n", text.c_str());
}

void emitDebug(const char *fmt, va_list args, bool newline) {
	String text = String::vformat(fmt, args);
	if (g_debugObserver) {
		g_debugObserver(text, newline);
		return;
	}
	// The finished text is passed as an argument, so a '%' in it is not interpreted again.
	std::fprintf(stderr, newline ? "%s\n" : "%s", text.c_str());
}

} // namespace

void setLogObserver(LogObserver observer) { g_observer = std::move(observer); }

bool callGuarded(const std::function<void()> &call, String &message) {
	try {
		call();
		return true;
	} catch (const HostError &e) {
		message = e.what();
		return false;
	}
}

// Ends in a throw through error(), so control does not come back to the failed condition.
void assertionFailed(const char *condition, const char *file, int line) {
	::error("%s:%d: Assertion `%s' failed.", file, line, condition);
}

void setDebugLevel(int level) { g_debugLevel = level; }
int getDebugLevel() { return g_debugLevel; }
void enableDebugChannels(uint32_t channels) { g_debugChannels |= channels; }
void disableAllDebugChannels() { g_debugChannels = 0; }
bool isDebugChannelEnabled(uint32_t channel) { return (g_debugChannels & channel) != 0; }
uint32_t enabledDebugChannels() { return g_debugChannels; }
void setDebugObserver(DebugObserver observer) { g_debugObserver = std::move(observer); }


} // namespace Common

using Common::g_debugLevel;

void debug(const char *fmt, ...) {
	if (g_debugLevel < 0)
		return;
	va_list args;
	va_start(args, fmt);
	Common::emitDebug(fmt, args, true);
	va_end(args);
}

void debug(int level, const char *fmt, ...) {
	// Testing before formatting spares suppressed messages that cost.
	if (level > g_debugLevel)
		return;
	va_list args;
	va_start(args, fmt);
	Common::emitDebug(fmt, args, true);
	va_end(args);
}

void debugN(int level, const char *fmt, ...) {
	if (level > g_debugLevel)
		return;
	va_list args;
	va_start(args, fmt);
	Common::emitDebug(fmt, args, false);
	va_end(args);
}

void debugC(int level, uint32_t channels, const char *fmt, ...) {
	// One shared bit is enough: with channels 0x6 enabled, a message for 0x4 passes.
	if (level > g_debugLevel || !(Common::g_debugChannels & channels))
		return;
	va_list args;
	va_start(args, fmt);
	Common::emitDebug(fmt, args, true);
	va_end(args);
}

void debugC(uint32_t channels, const char *fmt, ...) {
	if (g_debugLevel < 0 || !(Common::g_debugChannels & channels))
		return;
	va_list args;
	va_start(args, fmt);
	Common::emitDebug(fmt, args, true);
	va_end(args);
}

void warning(const char *fmt, ...) {
	va_list args;
	va_start(args, fmt);
	Common::String text = Common::String::vformat(fmt, args);
	va_end(args);
	Common::emit(Common::LogKind::kWarning, text);
}

void error(const char *fmt, ...) {
	va_list args;
	va_start(args, fmt);
	Common::String text = Common::String::vformat(fmt, args);
	va_end(args);
	// Reported before the throw, so the text is logged even if a caller swallows the exception.
	Common::emit(Common::LogKind::kError, text);
	throw Common::HostError(text);
}

void OSystem::logMessage(LogType type, const char *message) {
	Common::String text(message);
	// Trailing line ends are removed because the stderr path adds its own.
	while (!text.empty() && (text.lastChar() == '\n' || text.lastChar() == '\r'))
		text.deleteLastChar();
	Common::emit(type == LogType::kError ? Common::LogKind::kError
	             : type == LogType::kWarning ? Common::LogKind::kWarning
	                                          : Common::LogKind::kMessage,
	             text);
}

static OSystem g_defaultSystem;
// Points at a static object, so logging works without the host installing a system first.
OSystem *g_system = &g_defaultSystem;
