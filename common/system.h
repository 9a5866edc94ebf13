#ifndef COMMON_SYSTEM_H
#define COMMON_SYSTEM_H

// The host's system object; detection uses it only to log a message.

#include "common/api.h"

class TARVEX_API OSystem {
public:
	virtual ~OSystem() = default;
	enum class LogType { kInfo, kWarning, kError };
	// One line of text for the user; it reaches the host's log observer.
	virtual void logMessage(LogType type, const char *message);
};

extern TARVEX_API OSystem *g_system;

#endif
