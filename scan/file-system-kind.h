#ifndef SCAN_FILE_SYSTEM_KIND_H
#define SCAN_FILE_SYSTEM_KIND_H

// What the result cache must know of the file system a path lies on, from
// its statfs type: whether inode numbers survive a remount, how coarse its
// timestamps are, and whether it is reached over the network.
//
// FAT and exFAT number inodes afresh at each mount, in the kernel and through
// FUSE alike, and FUSE and network file systems need not keep them either:
// there a file is known by its size and times only. Their timestamps are
// taken as 2 s coarse (FAT's own step; the others' is not told). Local file
// systems that keep nanosecond times are stamped from the kernel's coarse
// clock, one tick at most behind the real time: 10 ms is allowed for it. Any
// other file system counts as local with stable inodes and 2 s timestamps.
//
// The device number never identifies a file system: a replugged drive or a
// remounted share may get another one. It only serves, within one run, to
// ask statfs once per mounted file system.

#include <cstdint>
#include <functional>
#include <string>

#include <sys/types.h>

namespace Scan {

struct FileSystemKind {
	// The statfs type, "ext4", "vfat", "fuse", "nfs", ... or its number in
	// hexadecimal ("0x1234abcd") when it has no name here.
	std::string name;
	bool stableInodes = true;
	bool network = false;
	int64_t timestampGranularityNs = 2'000'000'000;
};

// The kind of a statfs type number.
FileSystemKind fileSystemKindOfType(uint64_t type);

// The kind of the file system holding `path` (following links); false with
// errno set when statfs fails.
bool fileSystemKindAt(const std::string &path, FileSystemKind &kind);

// The kind of the file system of a file with device number `device` whose
// path is `path`: statfs'd for the first file of each device in this process,
// then answered from memory. A kind that cannot be asked counts as a FUSE
// file system's (no stable inodes, coarse times), which can only make the
// cache trust less.
const FileSystemKind &fileSystemKindOfDevice(dev_t device, const std::string &path);

// Tests stand in for statfs: the probe gets the path and answers its type
// number, or returns false with errno set. An empty function restores
// statfs. Forgets the kinds of devices asked before.
using FileSystemProbe = std::function<bool(const std::string &path, uint64_t &type)>;
void setFileSystemProbe(FileSystemProbe probe);

} // namespace Scan

#endif
