#ifndef COMMON_TEXTCONSOLE_H
#define COMMON_TEXTCONSOLE_H

// Logging and the fatal-error path of the host.
//
// `error` prints its message and does not return: it unwinds, as a
// Common::HostError, to the host boundary (Common::callGuarded), where the
// call into a module that met the error ends with that message. Plugin code
// never throws or catches anything itself.

#include "common/api.h"
#include "common/str.h"

#include <functional>
#include <stdexcept>

namespace Common {

// Raised by `error`; only the host catches it.
class TARVEX_API HostError : public std::runtime_error {
public:
	explicit HostError(const String &message) : std::runtime_error(message.c_str()) {}
};

enum class LogKind { kDebug, kWarning, kMessage, kError };

// Receives every warning, log message and error text (without the line end).
// The host installs one to show them per scanned directory; null restores
// the default, which writes warnings and errors to standard error.
using LogObserver = std::function<void(LogKind kind, const String &text)>;
TARVEX_API void setLogObserver(LogObserver observer);

// Runs `call` and turns an `error` raised inside it into false with the
// error's text in `message`. This is the host boundary around module calls.
TARVEX_API bool callGuarded(const std::function<void()> &call, String &message);

// Debug output goes to standard error: `debug` and `debugN` when the level
// does not exceed the debug level, `debugC` also when one of the channel's
// bits is enabled.
TARVEX_API void setDebugLevel(int level);
TARVEX_API int getDebugLevel();
TARVEX_API void enableDebugChannels(uint32_t channels);
TARVEX_API void disableAllDebugChannels();
TARVEX_API bool isDebugChannelEnabled(uint32_t channel);
// The channels enabled, so that a caller can put them back as it found them.
TARVEX_API uint32_t enabledDebugChannels();

// Receives the debug output that passes those checks instead of standard
// error, while set; null restores standard error. `endsLine` is false for
// the text of debugN, which the next output continues.
using DebugObserver = std::function<void(const String &text, bool endsLine)>;
TARVEX_API void setDebugObserver(DebugObserver observer);

// The host's own channel for traces of detection as a whole.
enum : uint32_t { kDebugGlobalDetection = 0x20000000 };

} // namespace Common

TARVEX_API void debug(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
TARVEX_API void debug(int level, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
TARVEX_API void debugN(int level, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
TARVEX_API void debugC(int level, uint32_t channels, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
TARVEX_API void debugC(uint32_t channels, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
TARVEX_API void warning(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] TARVEX_API void error(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

namespace Common {
// A broken invariant of host code: a fatal error naming the condition, the
// source path and the line.
[[noreturn]] TARVEX_API void assertionFailed(const char *condition, const char *file, int line);
}

#define TARVEX_ASSERT_IN(file, cond) ((cond) ? (void)0 : ::Common::assertionFailed(#cond, file, __LINE__))
#define TARVEX_ASSERT(cond) TARVEX_ASSERT_IN(__FILE__, cond)

#endif
