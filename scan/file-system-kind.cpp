/*
 * Maps a statfs type number through a table to a family, and the family to the inode, network and
 * timestamp traits callers read. Lookups by path ask the probe each time, while lookups by device
 * go through a process-wide map that is filled on demand. One mutex guards that map and the
 * replacement of the probe, which also empties the map.
 */
#include "scan/file-system-kind.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>

#include <sys/vfs.h>

namespace Scan {

namespace {

enum class Family { kFine, kFat, kFuse, kNetwork };

struct KnownType {
	uint64_t type;
	const char *name;
	Family family;
};

const int64_t kFineGranularityNs = 10'000'000;
const int64_t kCoarseGranularityNs = 2'000'000'000;

// The statfs numbers of linux/magic.h (and, for the few it lacks, of the
// file systems' own sources).
const KnownType kKnownTypes[] = {
	{0xEF53, "ext4", Family::kFine},
	{0x58465342, "xfs", Family::kFine},
	{0x9123683E, "btrfs", Family::kFine},
	{0x01021994, "tmpfs", Family::kFine},
	{0x794c7630, "overlay", Family::kFine},
	{0xF2F52010, "f2fs", Family::kFine},
	{0x2FC12FC1, "zfs", Family::kFine},
	{0xca451a4e, "bcachefs", Family::kFine},
	{0x7366746e, "ntfs3", Family::kFine},
	{0x4d44, "vfat", Family::kFat},
	{0x2011BAB0, "exfat", Family::kFat},
	{0x65735546, "fuse", Family::kFuse},
	{0x6969, "nfs", Family::kNetwork},
	{0x517B, "smb", Family::kNetwork},
	{0xFF534D42, "cifs", Family::kNetwork},
	{0xFE534D42, "smb2", Family::kNetwork},
	{0x01021997, "9p", Family::kNetwork},
	{0x00c36400, "ceph", Family::kNetwork},
	{0x5346414F, "afs", Family::kNetwork},
	{0x6B414653, "afs", Family::kNetwork},
	{0x73757245, "coda", Family::kNetwork},
	{0x564c, "ncp", Family::kNetwork},
	{0x0BD00BD0, "lustre", Family::kNetwork},
};

// Only kFine gets stable inodes and 10 ms; the other families get 2 s. For example, "nfs" yields
// no stable inodes, network true and 2,000,000,000 ns.
FileSystemKind kindOf(const char *name, Family family) {
	FileSystemKind kind;
	kind.name = name;
	kind.stableInodes = family == Family::kFine;
	kind.network = family == Family::kNetwork;
	kind.timestampGranularityNs = family == Family::kFine ? kFineGranularityNs : kCoarseGranularityNs;
	return kind;
}

FileSystemProbe &installedProbe() {
	static FileSystemProbe probe;
	return probe;
}

std::mutex g_devicesMutex;

std::map<dev_t, FileSystemKind> &knownDevices() {
	static std::map<dev_t, FileSystemKind> devices;
	return devices;
}

bool probe(const std::string &path, uint64_t &type) {
	if (const FileSystemProbe &installed = installedProbe())
		return installed(path, type);
	struct statfs status;
	if (statfs(path.c_str(), &status) != 0)
		return false;
	// Going through 32 bits first drops any sign extension: where f_type is signed and 32 bits
	// wide, btrfs would otherwise widen to 0xFFFFFFFF9123683E and match no table entry.
	type = static_cast<uint64_t>(static_cast<uint32_t>(status.f_type));
	return true;
}

} // namespace

FileSystemKind fileSystemKindOfType(uint64_t type) {
	for (const KnownType &known : kKnownTypes) {
		if (known.type == type)
			return kindOf(known.name, known.family);
	}
	char number[24];
	std::snprintf(number, sizeof number, "0x%llx", static_cast<unsigned long long>(type));
	// An unlisted type keeps the struct's defaults, so it counts as local with stable inodes.
	FileSystemKind kind;
	kind.name = number;
	return kind;
}

bool fileSystemKindAt(const std::string &path, FileSystemKind &kind) {
	uint64_t type = 0;
	if (!probe(path, type))
		return false;
	kind = fileSystemKindOfType(type);
	return true;
}

const FileSystemKind &fileSystemKindOfDevice(dev_t device, const std::string &path) {
	// Held across the probe too, so two threads cannot both ask about a new device; a slow statfs
	// makes the others wait.
	std::lock_guard<std::mutex> lock(g_devicesMutex);
	std::map<dev_t, FileSystemKind> &devices = knownDevices();
	if (auto found = devices.find(device); found != devices.end())
		return found->second;
	FileSystemKind kind;
	// This fallback is stored like a real answer, so a failed device is not asked again until the
	// map is cleared.
	if (!fileSystemKindAt(path, kind))
		kind = kindOf("unknown", Family::kFuse);
	// Map insertions leave existing elements in place, so returned references stay valid until
	// setFileSystemProbe clears the map.
	return devices.emplace(device, std::move(kind)).first->second;
}

void setFileSystemProbe(FileSystemProbe probe) {
	std::lock_guard<std::mutex> lock(g_devicesMutex);
	installedProbe() = std::move(probe);
	knownDevices().clear();
}

} // namespace Scan
