/*
 * Wraps one owned read stream and forwards the stream calls to it. The path, archive and node
 * forms of open each obtain a stream and pass it to the stream form, the one place that sets the
 * handle and name.
 */
#include "common/file.h"

#include "common/archive.h"

namespace Common {

File::~File() {
	close();
}

// Search-manager entries first; then the path itself, absolute or relative
// to the current directory.
bool File::open(const Path &filename) {
	close();
	if (filename.empty())
		return false;
	SeekableReadStream *stream = SearchMan.createReadStreamForMember(filename);
	if (!stream)
		stream = FSNode(filename).createReadStream();
	return open(stream, filename.toString());
}

bool File::open(const Path &filename, Archive &archive) {
	close();
	return open(archive.createReadStreamForMember(filename), filename.toString());
}

bool File::open(const FSNode &node) {
	close();
	// Keeps just the last path component as the name, while the path and archive forms keep the
	// whole path.
	return open(node.createReadStream(), node.getName());
}

bool File::open(SeekableReadStream *stream, const String &name) {
	close();
	// Catches failed lookups for the other forms too, which pass their result on unchecked.
	if (!stream)
		return false;
	_handle = stream;
	_name = name;
	return true;
}

bool File::exists(const Path &filename) {
	if (filename.empty())
		return false;
	return SearchMan.hasFile(filename) || FSNode(filename).isRegularFile();
}

void File::close() {
	delete _handle;
	// Cleared because close runs twice in most opens and again on destruction; deleting null does
	// nothing.
	_handle = nullptr;
	_name.clear();
}

bool File::err() const { return _handle ? _handle->err() : true; }

void File::clearErr() {
	if (_handle)
		_handle->clearErr();
}

bool File::eos() const { return _handle ? _handle->eos() : true; }

int64_t File::pos() const { return _handle ? _handle->pos() : -1; }

int64_t File::size() const { return _handle ? _handle->size() : -1; }

bool File::seek(int64_t offset, int whence) { return _handle && _handle->seek(offset, whence); }

uint32_t File::read(void *dataPtr, uint32_t dataSize) { return _handle ? _handle->read(dataPtr, dataSize) : 0; }

} // namespace Common
