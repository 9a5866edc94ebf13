// C64 and Apple IIgs disk pairs read as SCUMM files: the index and room
// members built from the directory tables and the rooms' sectors.
//
// Input: the game (one byte: C64 maniac, C64 zak, Apple IIgs maniac, C64
// maniac demo), three room numbers (one byte each), then both disks as
// block records of 256 bytes over disk 1 followed by disk 2 (see
// sparseImage).

#include "engines/scumm/file_disk.h"
#include "common/platform.h"
#include "fuzz/fuzz_support.h"

#include <cstdio>

using namespace FuzzSupport;

namespace {

struct Game {
	uint8_t gameNumber;
	uint32_t features;
	int32_t platform;
	size_t diskSize;
	const char *disk1;
	const char *disk2;
};

const Game kGames[] = {
	{6, 0, Common::kPlatformC64, 174848, "maniac1.d64", "maniac2.d64"},
	{14, 0, Common::kPlatformC64, 174848, "zak1.d64", "zak2.d64"},
	{6, 0, Common::kPlatformApple2GS, 143360, "maniac1.dsk", "maniac2.dsk"},
	{6, Scumm::FeatureDemo, Common::kPlatformC64, 174848, "maniac1.d64", "maniac2.d64"},
};

Common::String roomName(uint8_t room) {
	char name[16];
	std::snprintf(name, sizeof name, "%02u.LFL", unsigned(room % 64));
	return Common::String(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	const Game &game = kGames[cursor.byte() % 4];
	const uint8_t rooms[3] = {cursor.byte(), cursor.byte(), cursor.byte()};
	const std::vector<uint8_t> disks = sparseImage(cursor, 2 * game.diskSize, 256);
	Scratch::clear();
	Scratch::write(game.disk1, disks.data(), game.diskSize);
	Scratch::write(game.disk2, disks.data() + game.diskSize, game.diskSize);

	ScopedSearchEntry search;
	Scumm::GameSettings settings{};
	settings.gameId = game.gameNumber == 6 ? "maniac" : "zak";
	settings.gameNumber = game.gameNumber;
	settings.features = game.features;
	settings.platform = game.platform;
	Scumm::ScummDiskImage reader(game.disk1, game.disk2, settings);
	guarded([&] {
		reader.open(Common::Path(game.disk1));
		if (reader.openSubFile("00.LFL"))
			drain(reader);
		for (uint8_t room : rooms)
			if (reader.openSubFile(roomName(room)))
				drain(reader);
	});
	return 0;
}
