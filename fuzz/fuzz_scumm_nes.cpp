// The NES cartridge reader on synthetic release data: every piece type
// placed where the input says, the image's own digest made a release's, and
// the index and room members built from it.
//
// Input: per piece type (1 to 14) four pieces of (offset, length: two
// bytes each); two room files of (room number, then per type the index of
// the piece it takes: one byte each); the release (one byte); then the
// cartridge image.

#include "engines/scumm/file_nes.h"
#include "common/md5.h"
#include "fuzz/fuzz_support.h"

#include <cstdio>

using namespace FuzzSupport;
using Scumm::ScummNESFile;

namespace {

enum { kTypes = 14, kPieces = 4, kRoomFiles = 2 };

struct SyntheticRelease {
	ScummNESFile::Resource pieces[kTypes][kPieces] = {};
	ScummNESFile::ResourceGroup groups[kTypes] = {};
	ScummNESFile::LFLEntry entries[kRoomFiles][kTypes + 1] = {};
	ScummNESFile::LFL rooms[kRoomFiles + 1] = {};
	Common::String digest;
	ScummNESFile::ReleaseData data = {};

	SyntheticRelease(Cursor &cursor) {
		for (int type = 0; type < kTypes; ++type) {
			for (ScummNESFile::Resource &piece : pieces[type]) {
				piece.offset = cursor.u16();
				piece.length = cursor.u16();
			}
			groups[type].type = type + 1;
			groups[type].count = kPieces;
		}
		for (int room = 0; room < kRoomFiles; ++room) {
			rooms[room].num = cursor.byte() % 64;
			rooms[room].entries = entries[room];
			for (int type = 1; type < kTypes; ++type)
				entries[room][type - 1] = {&groups[type], uint16_t(cursor.byte() % (kPieces + 1))};
			entries[room][kTypes - 1] = {nullptr, 0};
		}
		rooms[kRoomFiles] = {-1, nullptr};
		const int release = cursor.byte() % ScummNESFile::kReleaseCount;
		for (int type = 0; type < kTypes; ++type)
			for (const ScummNESFile::Resource *&entries : groups[type].releases)
				entries = pieces[type];
		for (ScummNESFile::ReleaseDigest &row : data.digests)
			row = {nullptr, 1, "synthetic"};
		digest = Common::computeMD5AsString(cursor.restData(), cursor.restSize());
		data.digests[release] = {digest.c_str(), 1, "synthetic release"};
		data.indexBlock = &groups[0];
		data.lflTable = rooms;
	}
};

Common::String roomName(int room) {
	char name[16];
	std::snprintf(name, sizeof name, "%02d.LFL", room);
	return Common::String(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	SyntheticRelease release(cursor);
	const std::string path = Scratch::write("Maniac Mansion (U).prg", cursor.restData(), cursor.restSize());

	ScummNESFile reader(release.data);
	guarded([&] {
		if (!reader.open(Common::Path(path.c_str())))
			return;
		if (reader.openSubFile("00.LFL"))
			drain(reader);
		for (int room = 0; room < kRoomFiles; ++room)
			guarded([&] {
				if (reader.openSubFile(roomName(release.rooms[room].num)))
					drain(reader);
			});
	});
	return 0;
}
