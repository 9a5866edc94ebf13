#ifndef TOOLS_TARVEX_DETECT_EXTRACT_H
#define TOOLS_TARVEX_DETECT_EXTRACT_H

// Copying a game's directory out of an archive or disc image onto disk, for
// `add --extract-to`. The copy is read through the directory's nodes
// (getChildren, createReadStream), so it reads an archive's members as the
// scan did, and copies any directory of nodes alike.
//
// What an archive holds is not trusted: only directories and regular files
// are made, each under a name that is one plain component (not empty, ".",
// ".." and without "/" or NUL), through descriptors of the directories this
// copy made, never following a link; a link member refuses the copy, and
// nothing that exists is ever overwritten. The copy is written into a hidden
// temporary directory of the destination and renamed into place only once
// whole (and flushed to disk), so the game's directory appears complete or
// not at all; a copy that fails removes what it wrote.

#include "common/fs.h"

#include <string>

namespace TarvexDetect {

// The directory node at a location the scan reported.
Common::FSNode directoryAtLocation(const std::string &location);

// The name the copy of the directory at `location` gets: the last component
// of its path inside the archive; for an archive's top, the archive's file
// name without its suffix ("sky.zip//" gives "sky", "games.tar.gz//"
// gives "games").
std::string extractedName(const std::string &location);

// Why a copy could not be placed at `into`/`name` now, or "": the name is
// no plain file name, or an entry has it already.
std::string whyNotExtractable(const std::string &into, const std::string &name);

// Copies the directory `source` to `into`/`name`, making `into` when missing
// (private, each directory made with mode 0700). The copy's absolute path,
// or "" with why in `failure`.
std::string extractDirectory(const Common::FSNode &source, const std::string &into, const std::string &name,
                             std::string &failure);

} // namespace TarvexDetect

#endif
