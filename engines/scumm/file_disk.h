#ifndef ENGINES_SCUMM_FILE_DISK_H
#define ENGINES_SCUMM_FILE_DISK_H

// The two-disk Commodore 64 releases of "maniac" and "zak" (".d64" images)
// and the Apple IIgs release of "maniac" (".dsk" images), read as SCUMM files.
//
// Disk 1 begins (at 0 on the C64, at 142080 on the Apple IIgs) with the
// signature 0x0A31 and the game's directory tables: object flags, the disk,
// start sector and start track of every room, and the costume, script and
// sound directories. Disk 2 carries its own signature (0x0132 at 0 on the
// C64, 0x0032 at 143104 on the Apple IIgs); a demo has no disk 2. A room's
// resources lie one after another from its start sector: each is a 16-bit
// length (0xFFFF marks an empty slot and is followed by the next length)
// and the length's bytes minus the two of the length itself.
//
// Members, built in memory and delivered bytewise inverted like the
// originals the engine reads:
//   "00.LFL"  the index file, from the directory tables;
//   "NN.LFL"  room NN (two digits before the last dot), from its sectors.
// A name without two digits before its last dot, a room the game does not
// have, or a room placed outside the disk is no member (openSubFile false).
//
// The disks are opened by their bare names (the caller registers their
// directory with the search manager). A disk that is missing, carries no
// signature, or that the directory tables name with an unusable number is a
// broken copy: the reader ends through the host's `error`. Bytes beyond the
// end of a short image read as 0, and every walk over the disk stops at its
// end.

#include "engines/scumm/file.h"

#include "common/memstream.h"
#include "common/str.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Scumm {

// The game's directory sizes and room contents, and the platform's disk
// layout; constant tables of the reader.
struct DiskGameParameters;
struct DiskLayout;

// Rooms of the largest game.
enum : int { kDiskMaxRooms = 59 };

class ScummDiskImage : public ScummImageFile {
public:
	using ScummImageFile::open;

	// The game (gameNumber, FeatureDemo) and the platform (Apple IIgs, or
	// else the C64) of `game` select the tables.
	ScummDiskImage(const Common::String &disk1, const Common::String &disk2, const GameSettings &game);
	~ScummDiskImage() override;

	// Opens disk 1 (whatever the path), checks the signatures and reads the
	// room directory; a broken copy ends through `error`, so the result is
	// always true.
	bool open(const Common::Path &filename) override;
	bool openSubFile(const Common::String &name) override;
	// Drops the member and closes the disk.
	void close() override;

	// Makes disk 1 or 2 (also given as the characters '1' and '2') the open
	// disk; any other number, or a disk that does not open, ends through
	// `error`.
	void openDisk(int disk);
	// Writes the index file to `out` (or only measures it when null) and
	// fills the room directory; the result is its size.
	uint16_t extractIndex(Common::WriteStream *out);
	bool generateIndex();
	// Writes room `room` to `out` (or only measures it); the result is its
	// size, 0 for a room that is not on the disk.
	uint32_t extractResource(Common::WriteStream *out, int room);
	// False for a room the game does not have or one outside the disk.
	bool generateResource(int room);

	// Bytes of the open disk; beyond its end they read as 0.
	uint8_t fileReadByte();
	uint16_t fileReadUint16LE();

private:
	bool seekDisk(int64_t offset);
	bool diskAtEnd() const;
	// The room's first byte on its disk; false for a room the game does not
	// have, a start track the platform's disks do not have, or a start
	// beyond the disk's end.
	bool seekRoomStart(int room);
	// Disk bytes to `out` (when not null), inverted; `produced` counts them.
	uint8_t copyByte(Common::WriteStream *out, uint32_t &produced);
	uint16_t copyUint16LE(Common::WriteStream *out, uint32_t &produced);
	void copyBytes(Common::WriteStream *out, uint32_t count, uint32_t &produced);
	// A buffer for a member of `length` bytes; null when memory runs out.
	static std::unique_ptr<uint8_t[]> allocateMember(uint32_t length);

	Common::String _disk1;
	Common::String _disk2;
	GameSettings _game;
	const DiskGameParameters &_params;
	const DiskLayout &_layout;
	int _currentDisk = 0;

	std::array<uint8_t, kDiskMaxRooms> _roomDiskNumber{};
	std::array<uint8_t, kDiskMaxRooms> _roomStartTrack{};
	std::array<uint8_t, kDiskMaxRooms> _roomStartSector{};
};

} // namespace Scumm

#endif
