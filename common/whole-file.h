#ifndef COMMON_WHOLE_FILE_H
#define COMMON_WHOLE_FILE_H

// Reading and writing small files (settings, project files, rows files) whole.
//
// Reading opens regular files only (a FIFO would block, a device could be
// endless) and refuses a file larger than the caller's limit.
//
// Replacing is atomic, so readers only ever see the old or the new contents:
// the text goes to a temporary file beside the target, is flushed to disk
// and renamed over the target, and the directory is synced. On any failure
// the temporary file is removed and the target left as it was. A symbolic
// link is followed: the file it points to is replaced and the link kept. The
// replacement keeps the permissions of the file it replaces (a new file gets
// those the umask allows), and its owner and group as far as the writer may
// give them. A target that exists but is not a regular file is refused.
//
// A writer killed before the rename leaves its temporary file, ".NAME.partial-"
// and six letters or digits beside the target, and the target as it was.
// A writer that knows it alone writes the file now removes such files.

#include "common/str.h"

#include <functional>

namespace Common {

// Why a file could not be read whole.
enum class WholeFileFailure {
	kNone,
	kSystem,     // the reason is the system's text (strerror)
	kNotRegular, // the reason is "not a regular file"
	kTooLarge    // more than the limit: the reason is "file too large"
};

// False, with a short reason, when the file cannot be read whole.
TARVEX_API bool readRegularFile(const String &path, int64_t maxSize, String &contents, String &reason);
// The same, also saying which failure it was, for callers that word some
// of them their own way.
TARVEX_API bool readRegularFile(const String &path, int64_t maxSize, String &contents, String &reason,
                                WholeFileFailure &failure);

// False, with a short reason, when the file could not be replaced.
TARVEX_API bool writeFileAtomically(const String &path, const String &text, String &reason);

// Removes the temporary files that writers of `path` (of the file a link
// there points to) were killed before renaming: regular files of their
// name pattern only. Only for a caller that alone writes the file now, as
// the holder of a lock every writer takes: a save still running would lose
// its temporary file. How many were removed.
TARVEX_API int removeLeftTemporaries(const String &path);

// Writes `text` as a new private file (mode 0600) of `directory`, under the
// first of the names nameFor(1) ... nameFor(attempts) that no file has: as
// atomically as writeFileAtomically, but never replacing a file, however
// many write at once. The path written, or "" with a short reason.
TARVEX_API String writeNewFileAtomically(const String &directory, const std::function<String(int)> &nameFor,
                                         int attempts, const String &text, String &reason);

// mkdir -p, each directory made private (mode 0700). False with the
// directory that could not be made (or is no directory) in `failed` and the
// reason ("not a directory", or the system's text).
TARVEX_API bool makePrivateDirectories(const String &path, String &failed, String &reason);

} // namespace Common

#endif
