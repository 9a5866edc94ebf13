#include "common/xdg.h"

#include <cstdlib>

namespace Common {

namespace {

struct BaseDirectoryRule {
	const char *variable;
	const char *belowHome;
};

// In the order of UserBaseDirectory.
const BaseDirectoryRule kRules[] = {
	{"XDG_DATA_HOME", "/.local/share"},
	{"XDG_CONFIG_HOME", "/.config"},
};

bool isAbsolute(const char *path) {
	return path && path[0] == '/';
}

} // namespace

String userBaseDirectory(UserBaseDirectory kind) {
	const BaseDirectoryRule &rule = kRules[static_cast<size_t>(kind)];
	const char *named = std::getenv(rule.variable);
	if (isAbsolute(named))
		return String(named);
	const char *home = std::getenv("HOME");
	if (isAbsolute(home))
		return String(home) + rule.belowHome;
	return String();
}

} // namespace Common
