// The archive layer: the input's bytes as an archive or disc image of one
// format, opened, every directory listed, every member read and digested,
// and one member reached again by its location.
//
// Input: a kind byte (which file name the bytes get, and so whether they are
// taken as a cue sheet), then the archive. The bounds are lowered so that a
// member expanding far is refused quickly.

#include "common/archive-volume.h"
#include "common/detection-scope.h"
#include "common/file-digests.h"
#include "fuzz/fuzz_support.h"

#include <memory>

using namespace FuzzSupport;

namespace {

const char *const kNames[] = {"a.zip", "a.7z", "a.tar", "a.tar.gz", "a.tar.xz", "a.lha", "a.iso", "a.cue"};

const int kMaxNodes = 2000;

void readMember(const Common::FSNode &file) {
	std::unique_ptr<Common::SeekableReadStream> stream(file.createReadStream());
	if (!stream)
		return;
	uint8_t buffer[4096];
	while (stream->read(buffer, sizeof(buffer)) == sizeof(buffer)) {
	}
	stream->seek(stream->size() / 2);
	stream->read(buffer, sizeof(buffer));
	int64_t size = 0;
	Common::String md5;
	Common::computeFileDigest(file, 5000, size, md5);
	Common::computeFileDigest(file, 0, size, md5);
}

void walk(const Common::FSNode &dir, int &budget, Common::FSNode &last) {
	Common::FSList children;
	if (!dir.getChildren(children, Common::FSNode::kListAll))
		return;
	for (const Common::FSNode &child : children) {
		if (--budget < 0)
			return;
		last = child;
		if (child.isDirectory())
			walk(child, budget, last);
		else
			readMember(child);
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Common::ArchiveSettings &settings = Common::archiveSettings();
	settings.memoryBound = 1 << 20;
	settings.limits.keptBytes = 4 << 20;
	settings.limits.maxMembers = 10000;
	settings.limits.bombBound = 64 << 20;
	Cursor cursor(data, size);
	const std::string name = kNames[cursor.byte() % (sizeof(kNames) / sizeof(kNames[0]))];
	Scratch::clear();
	Scratch::write(name, cursor.restData(), cursor.restSize());
	// A cue sheet's image beside it: the same bytes, under the names a sheet is likely to give.
	if (name == "a.cue")
		Scratch::write("a.bin", cursor.restData(), cursor.restSize());

	Common::String failure;
	const Common::FSNode top = Common::openArchive(Scratch::node(name), failure);
	if (top.exists()) {
		Common::DetectionScope scope;
		int budget = kMaxNodes;
		Common::FSNode last;
		walk(top, budget, last);
		if (last.exists())
			Common::nodeAtLocation(last.getPath().toString(), failure);
		top.getParent();
	}
	Common::closeArchiveVolumes();
	return 0;
}
