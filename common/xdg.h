#ifndef COMMON_XDG_H
#define COMMON_XDG_H

// The user's own data and configuration directories, found as the XDG base
// directory rules say: the directory $XDG_DATA_HOME (or $XDG_CONFIG_HOME)
// names, else ~/.local/share (or ~/.config) below $HOME. A value that is not
// an absolute path is ignored, as the rules ask.

#include "common/str.h"

namespace Common {

enum class UserBaseDirectory { kData, kConfig };

// The directory, without a trailing separator; "" when neither variable
// gives an absolute path.
TARVEX_API String userBaseDirectory(UserBaseDirectory kind);

} // namespace Common

#endif
