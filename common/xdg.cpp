/*
 * Finds base directories from the environment at each call, keeping no result between calls. A
 * user directory comes from its own variable, then from $HOME plus a fixed suffix; the system list
 * is split at colons.
 */
#include "common/xdg.h"

#include <cstdlib>
#include <string>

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
	{"XDG_CACHE_HOME", "/.cache"},
};

const char kDefaultDataDirectories[] = "/usr/local/share:/usr/share";

bool isAbsolute(const char *path) {
	return path && path[0] == '/';
}

std::string withoutTrailingSeparators(std::string path) {
	// Stopping at one character keeps the root directory "/" from becoming an empty path.
	while (path.size() > 1 && path.back() == '/')
		path.pop_back();
	return path;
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


std::vector<String> systemDataDirectories() {
	const char *listed = std::getenv("XDG_DATA_DIRS");
	const std::string list = listed && listed[0] ? listed : kDefaultDataDirectories;
	std::vector<String> directories;
	size_t start = 0;
	// Each round takes one entry, and the last one runs to the end of the list. "/a/:b:/c" gives
	// "/a" and "/c"; empty entries fail the isAbsolute test and drop out.
	while (start <= list.size()) {
		size_t end = list.find(':', start);
		if (end == std::string::npos)
			end = list.size();
		const std::string entry = list.substr(start, end - start);
		if (isAbsolute(entry.c_str()))
			directories.push_back(String(withoutTrailingSeparators(entry).c_str()));
		start = end + 1;
	}
	return directories;
}

} // namespace Common
