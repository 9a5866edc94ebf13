#ifndef COMMON_XDG_H
#define COMMON_XDG_H

// The user's own data, configuration and cache directories, found as the
// XDG base directory rules say: the directory $XDG_DATA_HOME
// ($XDG_CONFIG_HOME, $XDG_CACHE_HOME) names, else ~/.local/share (~/.config,
// ~/.cache) below $HOME; and the system's
// data directories, those $XDG_DATA_DIRS lists, else /usr/local/share and
// /usr/share. A value that is not an absolute path is ignored, as the
// rules ask.

#include "common/str.h"

#include <vector>

namespace Common {

enum class UserBaseDirectory { kData, kConfig, kCache };

// The directory, without a trailing separator; "" when neither variable
// gives an absolute path.
TARVEX_API String userBaseDirectory(UserBaseDirectory kind);

// The system's data directories in the order $XDG_DATA_DIRS gives them
// (most important first), relative entries left out; the default list
// when the variable is unset or empty.
TARVEX_API std::vector<String> systemDataDirectories();

} // namespace Common

#endif
