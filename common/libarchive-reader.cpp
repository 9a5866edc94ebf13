#include "common/libarchive-reader.h"

#include "common/stream.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace Common {

namespace {

const size_t kReadBlock = 64 * 1024;

// libarchive converts names to and from the thread's locale: under a UTF-8
// one a name the format marks as UTF-8 arrives unchanged, and raw bytes stay
// raw, whatever locale the host runs in.
class Utf8Locale {
public:
	Utf8Locale() {
		static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
		if (utf8)
			_previous = ::uselocale(utf8);
	}
	~Utf8Locale() {
		if (_previous)
			::uselocale(_previous);
	}
	Utf8Locale(const Utf8Locale &) = delete;
	Utf8Locale &operator=(const Utf8Locale &) = delete;

private:
	locale_t _previous = nullptr;
};

} // namespace

// libarchive pulls the source through these, so any seekable stream (a file,
// a member of another archive, a disc image's data track) can be read.
struct LibArchiveCallbacks {
	static la_ssize_t read(struct archive *a, void *self, const void **buffer) {
		LibArchiveReader &reader = *static_cast<LibArchiveReader *>(self);
		*buffer = reader._buffer.data();
		const uint32_t got = reader._source.read(reader._buffer.data(), static_cast<uint32_t>(reader._buffer.size()));
		if (reader._source.err()) {
			archive_set_error(a, EIO, "read error");
			return -1;
		}
		return got;
	}

	static la_int64_t seek(struct archive *a, void *self, la_int64_t offset, int whence) {
		LibArchiveReader &reader = *static_cast<LibArchiveReader *>(self);
		reader._source.clearErr();
		if (!reader._source.seek(offset, whence)) {
			archive_set_error(a, EINVAL, "seek outside the archive");
			return ARCHIVE_FATAL;
		}
		return reader._source.pos();
	}

	static la_int64_t skip(struct archive *, void *self, la_int64_t request) {
		LibArchiveReader &reader = *static_cast<LibArchiveReader *>(self);
		const int64_t left = reader._source.size() - reader._source.pos();
		const int64_t step = request < left ? request : left;
		if (step <= 0 || !reader._source.seek(step, SEEK_CUR))
			return 0;
		return step;
	}
};

LibArchiveReader::LibArchiveReader(SeekableReadStream &source) : _source(source), _archive(archive_read_new()), _buffer(kReadBlock) {}

LibArchiveReader::~LibArchiveReader() {
	archive_read_free(_archive);
}

// Only formats whose members are the archive's own bytes: no mtree (which
// names files on disk), and only filters built into the library.
bool LibArchiveReader::open(String &failure) {
	const Utf8Locale locale;
	if (!_archive) {
		failure = "out of memory";
		return false;
	}
	archive_read_support_format_zip_seekable(_archive);
	archive_read_support_format_7zip(_archive);
	archive_read_support_format_tar(_archive);
	archive_read_support_format_lha(_archive);
	archive_read_support_format_iso9660(_archive);
	archive_read_support_filter_gzip(_archive);
	archive_read_support_filter_bzip2(_archive);
	archive_read_support_filter_xz(_archive);
	archive_read_support_filter_lzma(_archive);
	archive_read_support_filter_zstd(_archive);
	archive_read_set_callback_data(_archive, this);
	archive_read_set_read_callback(_archive, LibArchiveCallbacks::read);
	archive_read_set_seek_callback(_archive, LibArchiveCallbacks::seek);
	archive_read_set_skip_callback(_archive, LibArchiveCallbacks::skip);
	if (!_source.seek(0) || archive_read_open1(_archive) != ARCHIVE_OK) {
		failure = std::strstr(errorString().c_str(), "Unrecognized archive format") ? String("not an archive or disc image") : errorString();
		return false;
	}
	return true;
}

// Stored ZIP members, ISO 9660 files and the members of an uncompressed tar
// are the source's bytes; every other member passes through a decoder.
bool LibArchiveReader::dataMayLieInPlace() const {
	if (archive_filter_count(_archive) != 1)
		return false;
	switch (archive_format(_archive) & ARCHIVE_FORMAT_BASE_MASK) {
	case ARCHIVE_FORMAT_ZIP: {
		const char *format = archive_format_name(_archive);
		return format && std::strstr(format, "uncompressed");
	}
	case ARCHIVE_FORMAT_ISO9660:
	case ARCHIVE_FORMAT_TAR:
		return true;
	default:
		return false;
	}
}

bool LibArchiveReader::next(Header &header, String &failure) {
	const Utf8Locale locale;
	struct archive_entry *entry = nullptr;
	const int status = archive_read_next_header(_archive, &entry);
	if (status == ARCHIVE_EOF)
		return false;
	if (status < ARCHIVE_WARN) {
		failure = errorString();
		return false;
	}
	header = Header();
	const char *name = archive_entry_pathname_utf8(entry);
	if (!name)
		name = archive_entry_pathname(entry);
	header.name = name ? name : "";
	const char *link = archive_entry_hardlink_utf8(entry);
	if (!link)
		link = archive_entry_hardlink(entry);
	switch (archive_entry_filetype(entry)) {
	case AE_IFREG:
		header.kind = Header::kFile;
		break;
	case AE_IFDIR:
		header.kind = Header::kDirectory;
		break;
	case AE_IFLNK:
		header.kind = Header::kSymlink;
		break;
	default:
		header.kind = Header::kOther;
		// GNU tar's continuation members have no file type of their own.
		header.continuation = archive_entry_filetype(entry) == 0 && archive_format(_archive) == ARCHIVE_FORMAT_TAR_GNUTAR;
		break;
	}
	if (link && *link) {
		header.kind = Header::kHardlink;
		header.linkTarget = link;
	}
	if (archive_entry_size_is_set(entry))
		header.size = archive_entry_size(entry);
	header.encrypted = archive_entry_is_encrypted(entry);
	header.sparse = archive_entry_sparse_count(entry) > 0;
	if (header.kind == Header::kFile && dataMayLieInPlace())
		header.dataOffset = archive_filter_bytes(_archive, 0);
	return true;
}

bool LibArchiveReader::solid() const {
	return archive_filter_count(_archive) > 1 || (archive_format(_archive) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_7ZIP;
}

int64_t LibArchiveReader::readData(void *buffer, size_t size) {
	const la_ssize_t got = archive_read_data(_archive, buffer, size);
	return got < 0 ? -1 : got;
}

String LibArchiveReader::errorString() const {
	const char *text = archive_error_string(_archive);
	if (text && *text)
		return String(text);
	const int error = archive_errno(_archive);
	return error > 0 ? String(std::strerror(error)) : String("corrupt archive");
}

} // namespace Common
