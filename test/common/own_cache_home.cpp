// Every test process, and every program a test starts, keeps its result
// cache in a scratch tree of its own: no test reads or writes the user's.
// A test that wants a cache of its own names it (--cache, or XDG_CACHE_HOME
// in what it starts).

#include "common/temp_tree.h"

#include <cstdlib>

namespace {

struct OwnCacheHome {
	OwnCacheHome() { ::setenv("XDG_CACHE_HOME", tree.root().c_str(), 1); }
	TempTree tree;
};

const OwnCacheHome g_ownCacheHome;

} // namespace
