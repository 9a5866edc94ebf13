#include "common/libarchive-reader.h"

#include "common/stream.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace Common {

namespace {

// Reads of the source start small after each seek and double while the
// library reads on: the seekable formats jump from header to header, and a
// large read there would pull in members no one asked for.
const size_t kFirstRead = 1024;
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
		reader._blockStart = reader._source.pos();
		reader._blockLength = 0;
		const uint32_t got = reader._source.read(reader._buffer.data(), static_cast<uint32_t>(reader._readSize));
		reader._blockLength = got;
		reader._readSize = std::min(reader._readSize * 2, reader._buffer.size());
		if (reader._source.err()) {
			const String reason = reader._source.readFailure();
			archive_set_error(a, EIO, "%s", reason.c_str());
			if (reader._readFailure.empty())
				reader._readFailure = reason;
			return -1;
		}
		return got;
	}

	static la_int64_t seek(struct archive *a, void *self, la_int64_t offset, int whence) {
		LibArchiveReader &reader = *static_cast<LibArchiveReader *>(self);
		reader._source.clearErr();
		reader._readSize = kFirstRead;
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
		reader._readSize = kFirstRead;
		if (step <= 0 || !reader._source.seek(step, SEEK_CUR))
			return 0;
		return step;
	}
};

LibArchiveReader::LibArchiveReader(SeekableReadStream &source) : _source(source), _archive(archive_read_new()), _buffer(kReadBlock), _readSize(kFirstRead) {}

LibArchiveReader::~LibArchiveReader() {
	archive_read_free(_archive);
}

namespace {

// The formats an archive's name stands for; an unknown name stands for all.
enum FormatSet : uint8_t { kZipFormat = 1, kSevenZipFormat = 2, kTarFormat = 4, kLhaFormat = 8, kIsoFormat = 16, kAllFormats = 31 };

FormatSet formatsNamedBy(const String &name) {
	static const struct {
		const char *suffix;
		FormatSet formats;
	} kNamed[] = {
		{".zip", kZipFormat}, {".7z", kSevenZipFormat}, {".iso", kIsoFormat}, {".cue", kIsoFormat}, {".lha", kLhaFormat},
		{".lzh", kLhaFormat}, {".tar", kTarFormat}, {".tgz", kTarFormat}, {".tbz", kTarFormat}, {".tbz2", kTarFormat},
		{".txz", kTarFormat}, {".tzst", kTarFormat}, {".tar.gz", kTarFormat}, {".tar.bz2", kTarFormat},
		{".tar.xz", kTarFormat}, {".tar.zst", kTarFormat},
	};
	for (const auto &named : kNamed) {
		if (name.size() > std::strlen(named.suffix) && name.hasSuffixIgnoreCase(named.suffix))
			return named.formats;
	}
	return kAllFormats;
}

// Only formats whose members are the archive's own bytes: no mtree (which
// names files on disk), and only filters built into the library.
void enableFormats(struct archive *archive, FormatSet formats) {
	// A ZIP's central directory, at its end, says what it holds; one cut
	// short before it is read from its members' own headers instead.
	if (formats & kZipFormat) {
		archive_read_support_format_zip_seekable(archive);
		archive_read_support_format_zip_streamable(archive);
	}
	if (formats & kSevenZipFormat)
		archive_read_support_format_7zip(archive);
	if (formats & kTarFormat)
		archive_read_support_format_tar(archive);
	if (formats & kLhaFormat)
		archive_read_support_format_lha(archive);
	if (formats & kIsoFormat)
		archive_read_support_format_iso9660(archive);
	archive_read_support_filter_gzip(archive);
	archive_read_support_filter_bzip2(archive);
	archive_read_support_filter_xz(archive);
	archive_read_support_filter_lzma(archive);
	archive_read_support_filter_zstd(archive);
}

} // namespace

// The format the name says is tried alone first: the others' bidders would
// each read the start of the archive (that of ISO 9660 its first 34 KiB).
// When it fails every format is tried, and a failure of both is told in the
// named format's words, unless the source could not be read.
bool LibArchiveReader::open(String &failure, const String &nameHint) {
	const FormatSet named = formatsNamedBy(nameHint);
	if (named == kAllFormats)
		return openWith(kAllFormats, failure);
	if (openWith(named, failure))
		return true;
	if (!_readFailure.empty())
		return false;
	archive_read_free(_archive);
	_archive = archive_read_new();
	String wider;
	if (openWith(kAllFormats, wider))
		return true;
	if (!_readFailure.empty())
		failure = _readFailure;
	return false;
}

bool LibArchiveReader::openWith(uint8_t formats, String &failure) {
	const Utf8Locale locale;
	if (!_archive) {
		failure = "out of memory";
		return false;
	}
	enableFormats(_archive, static_cast<FormatSet>(formats));
	archive_read_set_callback_data(_archive, this);
	archive_read_set_read_callback(_archive, LibArchiveCallbacks::read);
	archive_read_set_seek_callback(_archive, LibArchiveCallbacks::seek);
	archive_read_set_skip_callback(_archive, LibArchiveCallbacks::skip);
	_readSize = kFirstRead;
	_readFailure.clear();
	if (!_source.seek(0) || archive_read_open1(_archive) != ARCHIVE_OK) {
		failure = std::strstr(errorString().c_str(), "Unrecognized archive format") ? String("not an archive or disc image") : errorString();
		return false;
	}
	// A format found past a read that failed may not be the archive's.
	if (!_readFailure.empty()) {
		failure = _readFailure;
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

bool LibArchiveReader::sourceHolds(int64_t offset, const uint8_t *bytes, size_t length) const {
	if (length == 0)
		return true;
	if (offset < _blockStart || offset + static_cast<int64_t>(length) > _blockStart + static_cast<int64_t>(_blockLength))
		return false;
	return std::memcmp(_buffer.data() + (offset - _blockStart), bytes, length) == 0;
}

String LibArchiveReader::errorString() const {
	if (!_readFailure.empty())
		return _readFailure;
	const char *text = archive_error_string(_archive);
	if (text && *text)
		return String(text);
	const int error = archive_errno(_archive);
	return error > 0 ? String(std::strerror(error)) : String("corrupt archive");
}

} // namespace Common
