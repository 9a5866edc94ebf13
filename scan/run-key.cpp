/*
 * Builds a text that differs when something a scan's result depends on differs, so that two runs
 * can be compared by comparing strings. The loaded objects are walked once and their sorted
 * identities cached, while settings, rows files and archive options are read anew at each runKey
 * call. Rows files reach the key through a process-wide list that noteRowsFileRead appends to, so
 * they must be noted before the key is built. Lists that have no meaningful order are sorted
 * first; engines and rows files keep theirs.
 */
#include "scan/run-key.h"

#include "common/archive-volume.h"
#include "common/config-manager.h"
#include "common/md5.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <elf.h>
#include <link.h>
#include <sys/stat.h>

namespace Scan {

namespace {

std::string hexOf(const uint8_t *bytes, size_t size) {
	static const char kDigits[] = "0123456789abcdef";
	std::string text;
	for (size_t i = 0; i < size; ++i) {
		text += kDigits[bytes[i] >> 4];
		text += kDigits[bytes[i] & 15];
	}
	return text;
}

size_t aligned4(size_t size) {
	// Rounds up to a multiple of 4, the padding of note fields: 5 gives 8, 4 stays 4.
	return (size + 3) & ~size_t(3);
}

// The GNU build id among the notes of a loaded object's note segment.
std::string buildIdIn(const uint8_t *notes, size_t size) {
	size_t at = 0;
	while (at + sizeof(ElfW(Nhdr)) <= size) {
		ElfW(Nhdr) header;
		std::memcpy(&header, notes + at, sizeof header);
		const size_t nameAt = at + sizeof header;
		const size_t descriptionAt = nameAt + aligned4(header.n_namesz);
		// With a 12-byte header at 0, a name of 4 and a description of 20, the name is at 12, the
		// description at 16 and the next note at 36.
		const size_t next = descriptionAt + aligned4(header.n_descsz);
		// Checked before the name or description is read: the sizes come from the note itself, and
		// a sum that wrapped around would not move forward.
		if (next > size || next <= at)
			return std::string();
		// The name's size of 4 counts its terminating null, which the comparison covers too.
		if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 && std::memcmp(notes + nameAt, "GNU", 4) == 0)
			return hexOf(notes + descriptionAt, header.n_descsz);
		at = next;
	}
	return std::string();
}

std::string fileIdentity(const char *name) {
	// The main program is listed with an empty name, so its file is reached through /proc.
	const char *path = name && name[0] ? name : "/proc/self/exe";
	struct stat status;
	if (stat(path, &status) != 0)
		return std::string("file:") + path;
	return "file:" + std::to_string(status.st_size) + ":" + std::to_string(status.st_mtim.tv_sec) + "." +
	       std::to_string(status.st_mtim.tv_nsec) + ":" + std::to_string(status.st_ino);
}

// Called by dl_iterate_phdr for each object; returning 0 keeps the iteration going, also after a
// skipped one.
int collectIdentity(struct dl_phdr_info *object, size_t, void *data) {
	auto &identities = *static_cast<std::vector<std::string> *>(data);
	std::string id;
	// An object may have several note segments; the search ends at the first that yields an id.
	for (ElfW(Half) i = 0; i < object->dlpi_phnum && id.empty(); ++i) {
		const ElfW(Phdr) &segment = object->dlpi_phdr[i];
		if (segment.p_type == PT_NOTE)
			id = buildIdIn(reinterpret_cast<const uint8_t *>(object->dlpi_addr + segment.p_vaddr), segment.p_memsz);
	}
	// The kernel's vDSO has no file; it does not change what a scan finds.
	if (id.empty() && object->dlpi_name && std::strncmp(object->dlpi_name, "linux-vdso", 10) == 0)
		return 0;
	identities.push_back(id.empty() ? fileIdentity(object->dlpi_name) : id);
	return 0;
}

std::vector<RowsFileRead> &rowsFiles() {
	static std::vector<RowsFileRead> files;
	return files;
}

void putDomain(std::ostringstream &key, const char *label, const Common::ConfigManager::Domain *domain) {
	key << label;
	// A missing domain reads "none", an empty one "0", so the two give different keys.
	if (!domain) {
		key << " none\n";
		return;
	}
	std::vector<std::pair<std::string, std::string>> values;
	for (const Common::String &name : domain->keys())
		values.emplace_back(name.std(), domain->getVal(name).std());
	// Makes the text independent of the order in which the domain lists its keys.
	std::sort(values.begin(), values.end());
	key << ' ' << values.size() << '\n';
	// The lengths keep entries unambiguous even if a value holds '=' or a newline: "path" set to
	// "a=b" becomes "4:path=3:a=b".
	for (const auto &[name, value] : values)
		key << "  " << name.size() << ':' << name << '=' << value.size() << ':' << value << '\n';
}

} // namespace

const std::vector<std::string> &loadedCodeIdentity() {
	static const std::vector<std::string> identity = [] {
		std::vector<std::string> identities;
		dl_iterate_phdr(collectIdentity, &identities);
		// The order in which objects were loaded must not change the key.
		std::sort(identities.begin(), identities.end());
		return identities;
	}();
	return identity;
}

void noteRowsFileRead(const std::string &path, const std::string &text, bool read) {
	// Nothing is merged: a path noted twice has two entries, and both enter the key.
	rowsFiles().push_back(RowsFileRead{path, read ? Common::computeMD5AsString(text.data(), text.size()).std() : std::string()});
}

const std::vector<RowsFileRead> &rowsFilesRead() {
	return rowsFiles();
}

std::string runKey(const ModuleList &modules) {
	std::ostringstream key;
	key << "results " << kKeptResultVersion << '\n';
	key << "code";
	for (const std::string &id : loadedCodeIdentity())
		key << ' ' << id;
	key << "\nengines";
	for (const MetaEngineDetection *module : modules) {
		const char *id = module->getEngineId();
		key << ' ' << (id ? id : "");
	}
	key << '\n';
	const Common::String &active = ConfMan.getActiveDomainName();
	key << "target " << active.size() << ':' << active.std() << '\n';
	putDomain(key, "target values", active.empty() ? nullptr : ConfMan.getDomain(active));
	putDomain(key, "application values", ConfMan.getDomain(Common::String(Common::ConfigManager::kApplicationDomain)));
	key << "rows " << rowsFiles().size() << '\n';
	for (const RowsFileRead &file : rowsFiles())
		key << "  " << file.path.size() << ':' << file.path << ' ' << (file.md5.empty() ? "unread" : file.md5) << '\n';
	const Common::ArchiveSettings &archives = Common::archiveSettings();
	key << "archives " << archives.enabled << ' ' << archives.depth << ' ' << archives.memoryBound << ' '
	    << archives.limits.keptBytes << ' ' << archives.limits.maxMembers << ' ' << archives.limits.nameBytes << ' '
	    << archives.limits.bombBound << ' ' << archives.limits.bombRatio << '\n';
	return key.str();
}

} // namespace Scan
