#ifndef COMMON_FS_OBSERVER_H
#define COMMON_FS_OBSERVER_H

// A hook that sees the host's file-system calls: tests install one to count
// what one detection touches, the command-line host's `identify` to learn
// which files each module opened. Without an observer the host only checks a
// pointer before each call, and nothing it does depends on whether an
// observer is there.
//
// What is reported, by path:
//   - listed: a directory read from the file system (a listing served from a
//     detection scope's cache is not reported again);
//   - statted: a stat, lstat or access of a path outside a listing (inside
//     a detection scope, the opening that asks whether a path is a
//     directory too);
//   - entryExamined: a stat of an entry of a listing, at the listing or at
//     the first question that needs one;
//   - opened: a file opened for reading (by anyone: modules, the host),
//     also when a detection scope hands out the descriptor it holds;
//   - descriptorOpened: a file's descriptor opened from the file system
//     (every one an open system call);
//   - digestOpened / digestRead: the file opens of the host's digest code and
//     the byte ranges it read, as offset and length.

#include "common/str.h"

#include <cstdint>

namespace Common {

class TARVEX_API FSObserver {
public:
	virtual ~FSObserver() = default;
	virtual void listed(const String &path) {}
	virtual void statted(const String &path) {}
	virtual void entryExamined(const String &path) {}
	virtual void opened(const String &path) {}
	virtual void descriptorOpened(const String &path) {}
	virtual void digestOpened(const String &path) {}
	virtual void digestRead(const String &path, int64_t offset, uint32_t length) {}
};

// Installs the observer (null removes it); the caller keeps it alive while
// installed. Meant for one thread: tests install it around the calls they count.
TARVEX_API void setFSObserver(FSObserver *observer);
TARVEX_API FSObserver *fsObserver();

// Installs an observer for the lifetime of the guard.
class TARVEX_API FSObserverGuard {
public:
	explicit FSObserverGuard(FSObserver &observer) { setFSObserver(&observer); }
	~FSObserverGuard() { setFSObserver(nullptr); }
	FSObserverGuard(const FSObserverGuard &) = delete;
	FSObserverGuard &operator=(const FSObserverGuard &) = delete;
};

} // namespace Common

#endif
