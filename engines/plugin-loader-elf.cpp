#include "engines/plugin-loader-elf.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

#if defined(__x86_64__)
const uint16_t kHostMachine = EM_X86_64;
#elif defined(__aarch64__)
const uint16_t kHostMachine = EM_AARCH64;
#elif defined(__i386__)
const uint16_t kHostMachine = EM_386;
#elif defined(__arm__)
const uint16_t kHostMachine = EM_ARM;
#elif defined(__riscv)
const uint16_t kHostMachine = EM_RISCV;
#elif defined(__powerpc64__)
const uint16_t kHostMachine = EM_PPC64;
#elif defined(__s390x__)
const uint16_t kHostMachine = EM_S390;
#else
#error "the ELF machine code of this processor is not known to the plugin loader"
#endif

const unsigned char kHostClass = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
const unsigned char kHostByteOrder = ELFDATA2LSB;
#else
const unsigned char kHostByteOrder = ELFDATA2MSB;
#endif

// Closes the descriptor however the check ends.
class FileDescriptor {
public:
	explicit FileDescriptor(int fd) : _fd(fd) {}
	~FileDescriptor() {
		if (_fd >= 0)
			::close(_fd);
	}
	FileDescriptor(const FileDescriptor &) = delete;
	FileDescriptor &operator=(const FileDescriptor &) = delete;
	int get() const { return _fd; }

private:
	int _fd;
};

// True when [offset, offset + length) lies inside a file of `fileSize` bytes.
bool liesInside(uint64_t offset, uint64_t length, uint64_t fileSize) {
	return offset <= fileSize && length <= fileSize - offset;
}

// Reads exactly `length` bytes at `offset`, which the caller has bounded.
bool readAt(int fd, void *buffer, size_t length, uint64_t offset) {
	char *out = static_cast<char *>(buffer);
	while (length > 0) {
		const ssize_t got = ::pread(fd, out, length, static_cast<off_t>(offset));
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			return false;
		out += got;
		offset += static_cast<uint64_t>(got);
		length -= static_cast<size_t>(got);
	}
	return true;
}

bool checkIdentification(const unsigned char *ident, Common::String &reason) {
	if (std::memcmp(ident, ELFMAG, SELFMAG) != 0) {
		reason = "it is not an ELF file";
		return false;
	}
	if (ident[EI_CLASS] != kHostClass) {
		const bool known = ident[EI_CLASS] == ELFCLASS32 || ident[EI_CLASS] == ELFCLASS64;
		reason = known ? Common::String::format("it is a %d-bit ELF file, this host loads %d-bit ones",
		                                        ident[EI_CLASS] == ELFCLASS32 ? 32 : 64, kHostClass == ELFCLASS32 ? 32 : 64)
		               : Common::String::format("its ELF class %d is unknown", ident[EI_CLASS]);
		return false;
	}
	if (ident[EI_DATA] != kHostByteOrder) {
		reason = "its byte order is not this host's";
		return false;
	}
	return true;
}

bool checkHeader(const ElfW(Ehdr) &header, uint64_t fileSize, Common::String &reason) {
	if (header.e_type != ET_DYN) {
		reason = Common::String::format("it is not a shared object (ELF type %u)", (unsigned)header.e_type);
		return false;
	}
	if (header.e_machine != kHostMachine) {
		reason = Common::String::format("it is built for another machine (ELF machine %u)", (unsigned)header.e_machine);
		return false;
	}
	if (header.e_phentsize != sizeof(ElfW(Phdr))) {
		reason = Common::String::format("its program headers have %u bytes each, expected %u",
		                                (unsigned)header.e_phentsize, (unsigned)sizeof(ElfW(Phdr)));
		return false;
	}
	// PN_XNUM would move the real count into a section header; no shared object needs that many.
	if (header.e_phnum == 0 || header.e_phnum == PN_XNUM) {
		reason = Common::String::format("its program header count %u is unusable", (unsigned)header.e_phnum);
		return false;
	}
	const uint64_t tableSize = uint64_t(header.e_phnum) * sizeof(ElfW(Phdr));
	if (!liesInside(header.e_phoff, tableSize, fileSize)) {
		reason = "its program headers lie outside the file";
		return false;
	}
	return true;
}

bool checkSegments(const std::vector<ElfW(Phdr)> &segments, uint64_t fileSize, Common::String &reason) {
	const ElfW(Phdr) *dynamic = nullptr;
	for (size_t i = 0; i < segments.size(); ++i) {
		const ElfW(Phdr) &segment = segments[i];
		if (segment.p_type == PT_DYNAMIC)
			dynamic = &segment;
		if (segment.p_type == PT_LOAD && !liesInside(segment.p_offset, segment.p_filesz, fileSize)) {
			reason = Common::String::format("its loadable segment %u (%llu bytes at offset %llu) lies outside the file of %llu bytes",
			                                (unsigned)i, (unsigned long long)segment.p_filesz,
			                                (unsigned long long)segment.p_offset, (unsigned long long)fileSize);
			return false;
		}
	}
	if (!dynamic)
		return true;
	// The dynamic linker reads this segment through the mapping of a loadable one.
	for (const ElfW(Phdr) &segment : segments) {
		if (segment.p_type == PT_LOAD && dynamic->p_vaddr >= segment.p_vaddr &&
		    dynamic->p_filesz <= segment.p_filesz &&
		    dynamic->p_vaddr - segment.p_vaddr <= segment.p_filesz - dynamic->p_filesz)
			return true;
	}
	reason = "its dynamic segment lies outside its loadable segments";
	return false;
}

} // namespace

bool checkElfSharedObject(const Common::String &path, Common::String &reason) {
	FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
	struct stat status;
	if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
		reason = std::strerror(errno);
		return false;
	}
	if (!S_ISREG(status.st_mode)) {
		reason = "it is not a regular file";
		return false;
	}
	const uint64_t fileSize = static_cast<uint64_t>(status.st_size);

	unsigned char ident[EI_NIDENT];
	if (fileSize < sizeof(ident) || !readAt(file.get(), ident, sizeof(ident), 0)) {
		reason = "it is not an ELF file";
		return false;
	}
	if (!checkIdentification(ident, reason))
		return false;

	ElfW(Ehdr) header;
	if (fileSize < sizeof(header) || !readAt(file.get(), &header, sizeof(header), 0)) {
		reason = "its ELF header is cut short";
		return false;
	}
	if (!checkHeader(header, fileSize, reason))
		return false;

	std::vector<ElfW(Phdr)> segments(header.e_phnum);
	if (!readAt(file.get(), segments.data(), segments.size() * sizeof(ElfW(Phdr)), header.e_phoff)) {
		reason = "its program headers cannot be read";
		return false;
	}
	return checkSegments(segments, fileSize, reason);
}
