/*
 * Builds an index and per-room resource data in memory from disk images, so that they can be read
 * like files. Opening checks the signatures and walks the index once to fill the room tables
 * (disk, track, sector), which openSubFile needs to find a room. Each member is made in two passes
 * over the same code: one without an output stream to measure it, one to write it. Disk bytes are
 * inverted on their way out, while the values used for navigation stay as read.
 */
#include "engines/scumm/file_disk.h"

#include "common/textconsole.h"

#include <cstring>
#include <iterator>
#include <new>

namespace Scumm {

// The first five counts size the sections of the index. roomResourceCounts is indexed by room
// number and tells extractResource how many length-prefixed resources to read there.
struct DiskGameParameters {
	int globalObjectCount;
	int roomCount;
	int costumeCount;
	int scriptCount;
	int soundCount;
	const int32_t *roomResourceCounts;
};

// trackStartSectors gives the number of sectors before each track. indexHeader is written out
// without inversion; it equals the two disk 2 signature bytes already inverted (0x0132 is stored
// as 32 01, which gives CD FE).
struct DiskLayout {
	int64_t disk1SignatureOffset;
	int64_t disk2SignatureOffset;
	uint16_t disk2Signature;
	uint8_t indexHeader[2];
	const int32_t *trackStartSectors;
};

namespace {

// ---- Tables ----

constexpr int kTrackCount = 36;
constexpr int64_t kSectorSize = 256;
constexpr uint16_t kDisk1Signature = 0x0A31;
constexpr uint16_t kEmptySlot = 0xFFFF;

// A room with count 0 yields an empty member rather than a failure. Entry 0 is a placeholder,
// since openSubFile sends room 0 to the index.
constexpr int32_t maniacRoomResourceCounts[55] = {
	0, 11, 1, 3, 9, 12, 1, 13, 10, 6, 4, 1, 7, 1, 1, 2, 7, 8, 19, 9, 6, 9, 2, 6, 8, 4, 16, 8, 3, 3, 12, 12, 2, 8, 1, 1, 2, 1,
	9, 1, 3, 7, 3, 3, 13, 5, 4, 3, 1, 1, 3, 10, 1, 0, 0
};

constexpr int32_t maniacDemoRoomResourceCounts[55] = {
	0, 12, 0, 2, 1, 12, 1, 13, 6, 0, 31, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 2, 0, 0, 1, 0, 0, 2, 7, 1, 11, 0, 0, 5, 1,
	0, 0, 1, 0, 1, 3, 4, 3, 1, 0, 0, 1, 2, 2, 0, 0, 0
};

constexpr int32_t zakRoomResourceCounts[59] = {
	0, 29, 12, 14, 13, 4, 4, 10, 7, 4, 14, 19, 5, 4, 7, 6, 11, 9, 4, 4, 1, 3, 3, 5, 1, 9, 4, 10, 13, 6, 7, 10, 2, 6, 1, 11,
	2, 5, 7, 1, 7, 1, 4, 2, 8, 6, 6, 6, 4, 13, 3, 1, 2, 1, 2, 1, 10, 1, 1
};

constexpr DiskGameParameters maniacParameters = {256, 55, 25, 160, 70, maniacRoomResourceCounts};
constexpr DiskGameParameters maniacDemoParameters = {256, 55, 25, 55, 40, maniacDemoRoomResourceCounts};
constexpr DiskGameParameters zakParameters = {775, 59, 38, 155, 127, zakRoomResourceCounts};

// roomCount is the bound checked before a count table is indexed, so a table shorter than it would
// be read past its end.
static_assert(maniacParameters.roomCount == std::size(maniacRoomResourceCounts));
static_assert(maniacDemoParameters.roomCount == std::size(maniacDemoRoomResourceCounts));
static_assert(zakParameters.roomCount == std::size(zakRoomResourceCounts));
static_assert(zakParameters.roomCount <= kDiskMaxRooms && maniacParameters.roomCount <= kDiskMaxRooms);

// The 1541 drive: 21 sectors per track up to track 17, 19 up to 24, 18 up to
// 30, then 17; tracks count from 1.
constexpr int32_t c64TrackStartSectors[kTrackCount] = {
	0, 0, 21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231, 252, 273, 294, 315, 336,
	357, 376, 395, 414, 433, 452, 471, 490, 508, 526, 544, 562, 580, 598, 615, 632, 649, 666
};

// Sixteen sectors per track, with tracks counted from 0.
constexpr int32_t apple2gsTrackStartSectors[kTrackCount] = {
	0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240, 256, 272,
	288, 304, 320, 336, 352, 368, 384, 400, 416, 432, 448, 464, 480, 496, 512, 528, 544, 560
};

constexpr DiskLayout c64Layout = {0, 0, 0x0132, {0xCD, 0xFE}, c64TrackStartSectors};
constexpr DiskLayout apple2gsLayout = {142080, 143104, 0x0032, {0xCD, 0xFF}, apple2gsTrackStartSectors};

// ---- Code ----

const DiskGameParameters &parametersFor(const GameSettings &game) {
	// The demo flag matters for game number 6 alone; every other number gets zakParameters.
	if (game.gameNumber != 6)
		return zakParameters;
	return (game.features & FeatureDemo) ? maniacDemoParameters : maniacParameters;
}

const DiskLayout &layoutFor(const GameSettings &game) {
	return game.platform == Common::kPlatformApple2GS ? apple2gsLayout : c64Layout;
}

void emitInverted(Common::WriteStream *out, uint8_t value, uint32_t &produced) {
	if (out)
		out->writeByte(value ^ 0xFF);
	// Counted with or without a stream, so the measuring pass returns the size the writing pass
	// fills.
	++produced;
}

// The room number of a name such as "07.LFL", or -1.
int roomNumberOf(const Common::String &name) {
	// Only the two characters before the last dot count, and the extension is not checked:
	// "07.LFL" gives 7, and so does "107.LFL".
	const size_t dot = name.findLastOf('.');
	if (dot == Common::String::npos || dot < 2)
		return -1;
	const char tens = name[dot - 2];
	const char ones = name[dot - 1];
	if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
		return -1;
	return (tens - '0') * 10 + (ones - '0');
}

} // namespace

ScummDiskImage::ScummDiskImage(const Common::String &disk1, const Common::String &disk2, const GameSettings &game)
	: _disk1(disk1), _disk2(disk2), _game(game), _params(parametersFor(game)), _layout(layoutFor(game)) {}

ScummDiskImage::~ScummDiskImage() {
	close();
}

// The path is ignored; the disk names come from the constructor. Afterwards no member is selected,
// so reads deliver nothing until openSubFile succeeds.
bool ScummDiskImage::open(const Common::Path &) {
	openDisk(1);
	if (!seekDisk(_layout.disk1SignatureOffset) || fileReadUint16LE() != kDisk1Signature)
		error("ScummDiskImage::open(): signature not found in disk 1");

	// Run for its side effect: it fills the room tables that seekRoomStart depends on.
	extractIndex(nullptr);
	if (_game.features & FeatureDemo)
		return true;

	openDisk(2);
	if (!seekDisk(_layout.disk2SignatureOffset) || fileReadUint16LE() != _layout.disk2Signature)
		error("Error: signature not found in disk 2");
	return true;
}

bool ScummDiskImage::openSubFile(const Common::String &name) {
	TARVEX_ASSERT(isOpen());
	const int room = roomNumberOf(name);
	// A name without a room number fails before the current member is touched.
	if (room < 0)
		return false;
	return room == 0 ? generateIndex() : generateResource(room);
}

void ScummDiskImage::close() {
	dropMember();
	// Zero makes the next openDisk open its file again. The room tables are left alone, because
	// switching disks passes through here and the room being sought still needs them.
	_currentDisk = 0;
	Common::File::close();
}


void ScummDiskImage::openDisk(int disk) {
	// The disk number can come from the index as a character: '2' (0x32) becomes 2.
	if (disk == '1' || disk == '2')
		disk -= '0';
	if (disk != 1 && disk != 2)
		error("ScummDiskImage::open(): wrong disk (%c)", disk);
	// Staying on the same disk keeps both the file position and the current member.
	if (disk == _currentDisk)
		return;

	// Opening closes the previous disk through close(), member included.
	const Common::String &name = disk == 1 ? _disk1 : _disk2;
	if (!Common::File::open(Common::Path(name, '/')))
		error("ScummDiskImage::open(): cannot open disk (%d)", disk);
	// Set after opening, because the close() inside it resets the number to 0.
	_currentDisk = disk;
}

uint16_t ScummDiskImage::extractIndex(Common::WriteStream *out) {
	uint32_t produced = 0;

	openDisk(1);
	// Starting again from the signature lets both passes read the same bytes.
	seekDisk(_layout.disk1SignatureOffset);
	fileReadUint16LE();

	for (uint8_t headerByte : _layout.indexHeader) {
		if (out)
			out->writeByte(headerByte);
		++produced;
	}

	copyBytes(out, _params.globalObjectCount, produced);
	// copyByte returns the byte as read, so the tables hold plain values although the output is
	// inverted.
	for (int room = 0; room < _params.roomCount; ++room)
		_roomDiskNumber[room] = copyByte(out, produced);
	for (int room = 0; room < _params.roomCount; ++room) {
		_roomStartSector[room] = copyByte(out, produced);
		_roomStartTrack[room] = copyByte(out, produced);
	}
	// Costume, script and sound directories: a byte per entry (the room),
	// then a 16-bit offset per entry.
	for (int count : {_params.costumeCount, _params.scriptCount, _params.soundCount})
		copyBytes(out, 3 * count, produced);

	// The three parameter sets give 1188, 783 and 1914 bytes, well within 16 bits. The first is 2
	// + 256 + 55 + 110 + 3 * (25 + 160 + 70).
	return static_cast<uint16_t>(produced);
}

bool ScummDiskImage::generateIndex() {
	const uint32_t length = extractIndex(nullptr);
	std::unique_ptr<uint8_t[]> data = allocateMember(length);
	if (!data)
		return false;
	Common::MemoryWriteStream out(data.get(), length);
	extractIndex(&out);
	// Installed last, since a disk switch during extraction would drop the member.
	setMember(std::move(data), length);
	return true;
}

uint32_t ScummDiskImage::extractResource(Common::WriteStream *out, int room) {
	uint32_t produced = 0;
	if (!seekRoomStart(room))
		return produced;

	for (int resource = 0; resource < _params.roomResourceCounts[room]; ++resource) {
		uint16_t length;
		do {
			// The length includes its own two bytes. Empty slots are copied but do not count as
			// resources: FF FF 05 00 and three data bytes make one resource and 7 bytes of output.
			length = copyUint16LE(out, produced);
		} while (length == kEmptySlot && !diskAtEnd());
		// A run of empty slots up to the end of the disk holds nothing more;
		// a length too small to count itself holds no data.
		if (length != kEmptySlot && length > 2)
			copyBytes(out, length - 2u, produced);
	}
	return produced;
}

bool ScummDiskImage::generateResource(int room) {
	// Tested separately because extractResource returns 0 both for a room it cannot reach and for
	// one that is empty.
	if (!seekRoomStart(room))
		return false;
	const uint32_t length = extractResource(nullptr, room);
	std::unique_ptr<uint8_t[]> data = allocateMember(length);
	if (!data)
		return false;
	Common::MemoryWriteStream out(data.get(), length);
	extractResource(&out, room);
	setMember(std::move(data), length);
	return true;
}

uint8_t ScummDiskImage::fileReadByte() {
	// The value stays 0 when nothing can be read. The qualified call reads the disk; the inherited
	// read() would serve the generated member.
	uint8_t value = 0;
	Common::File::read(&value, 1);
	return value;
}

uint16_t ScummDiskImage::fileReadUint16LE() {
	// The low byte is read in its own statement because C++ does not fix the order in which the
	// operands of | are evaluated.
	const uint8_t low = fileReadByte();
	return static_cast<uint16_t>(low | (fileReadByte() << 8));
}

bool ScummDiskImage::seekDisk(int64_t offset) { return Common::File::seek(offset); }

bool ScummDiskImage::diskAtEnd() const { return Common::File::pos() >= Common::File::size(); }

bool ScummDiskImage::seekRoomStart(int room) {
	if (room < 0 || room >= _params.roomCount)
		return false;
	// A disk number other than 1 or 2, as value or character, ends in error here, while a bad room
	// or track just returns false.
	openDisk(_roomDiskNumber[room]);
	const uint8_t track = _roomStartTrack[room];
	if (track >= kTrackCount)
		return false;
	// On a C64 disk, track 18 sector 5 is sector 357 + 5 = 362, at byte 92672; with the Apple IIgs
	// table it is 288 + 5 = 293, at byte 75008.
	const int64_t sector = _layout.trackStartSectors[track] + _roomStartSector[room];
	return seekDisk(sector * kSectorSize);
}

uint8_t ScummDiskImage::copyByte(Common::WriteStream *out, uint32_t &produced) {
	const uint8_t value = fileReadByte();
	emitInverted(out, value, produced);
	return value;
}

uint16_t ScummDiskImage::copyUint16LE(Common::WriteStream *out, uint32_t &produced) {
	const uint8_t low = copyByte(out, produced);
	return static_cast<uint16_t>(low | (copyByte(out, produced) << 8));
}

void ScummDiskImage::copyBytes(Common::WriteStream *out, uint32_t count, uint32_t &produced) {
	uint8_t chunk[256];
	while (count > 0) {
		const uint32_t wanted = count < sizeof(chunk) ? count : static_cast<uint32_t>(sizeof(chunk));
		const uint32_t got = Common::File::read(chunk, wanted);
		// A short read is filled up with zeros, which come out as 0xFF. Exactly count bytes are
		// produced even past the end of the disk, so both passes agree.
		std::memset(chunk + got, 0, wanted - got);
		for (uint32_t i = 0; i < wanted; ++i)
			emitInverted(out, chunk[i], produced);
		count -= wanted;
	}
}

// The nothrow form returns null when memory runs out, which the generate methods report as a
// failed openSubFile.
std::unique_ptr<uint8_t[]> ScummDiskImage::allocateMember(uint32_t length) {
	// One byte more, so that an empty member has a buffer too.
	return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[length + 1u]);
}


} // namespace Scumm
