#ifndef TEST_COMMON_WARNING_LOG_H
#define TEST_COMMON_WARNING_LOG_H

// The warnings logged while it lives, in order. One at a time: it takes the
// host's single log observer and gives it up when it ends.

#include "common/textconsole.h"

#include <string>
#include <vector>

class WarningLog {
public:
	WarningLog() {
		Common::setLogObserver([this](Common::LogKind kind, const Common::String &text) {
			if (kind == Common::LogKind::kWarning)
				warnings.push_back(text.std());
		});
	}
	~WarningLog() { Common::setLogObserver(nullptr); }
	WarningLog(const WarningLog &) = delete;
	WarningLog &operator=(const WarningLog &) = delete;

	std::vector<std::string> warnings;
};

#endif
