/*
 * Builds the game's index and room files in memory from pieces of a cartridge image. The first
 * open settles the release by the image's digest, and that release then decides where each piece
 * lies. openSubFile turns a name into a room number and builds either the index or that room's
 * list of pieces. Both builders run extractResource with a null output to get sizes and again to
 * fill a buffer of that size, so the two passes must count alike. The index offsets come from the
 * same measuring over the same lists, which keeps them in step with the room files.
 */
#include "engines/scumm/file_nes.h"

#include "common/md5.h"
#include "common/textconsole.h"
#include "engines/scumm/file_nes_data.h"

namespace Scumm {

namespace {

// The index table of "00.LFL": per area the room bytes, then the 16-bit
// offsets of the same entries.
struct IndexArea {
	uint16_t roomBytes;
	uint16_t offsets;
};

// The areas lie back to back, n room bytes followed by 2n offset bytes. The 55 room slots end at
// 55 + 110 = 165, where the costume area begins; its 80 slots end at 405, the 200 script slots at
// 1005 and the 100 sound slots at 1305, the table size.
const IndexArea kRoomArea = {0, 55};
const IndexArea kCostumeArea = {165, 245};
const IndexArea kScriptArea = {405, 605};
const IndexArea kSoundArea = {1005, 1105};
const uint32_t kIndexTableSize = 1305;

// Where the entries of each type go: `width` slots from `firstSlot` on.
struct IndexPlace {
	ScummNESFile::ResType type;
	const IndexArea *area;
	uint16_t firstSlot;
	uint16_t width;
};

// Types that share the costume area must keep to separate slot ranges, since an overlap would let
// one entry overwrite another.
const IndexPlace kIndexPlaces[] = {
	{ScummNESFile::kResRoom, &kRoomArea, 0, 55},
	{ScummNESFile::kResScript, &kScriptArea, 0, 200},
	{ScummNESFile::kResSound, &kSoundArea, 0, 100},
	{ScummNESFile::kResCostume, &kCostumeArea, 0, 25},
	{ScummNESFile::kResGraphics, &kCostumeArea, 37, 40},
	{ScummNESFile::kResGraphicsPair, &kCostumeArea, 33, 2},
	{ScummNESFile::kResCostumeSet35, &kCostumeArea, 35, 2},
	{ScummNESFile::kResCostumeSet25, &kCostumeArea, 25, 2},
	{ScummNESFile::kResCostumeSet27, &kCostumeArea, 27, 2},
	{ScummNESFile::kResCostumeSet29, &kCostumeArea, 29, 2},
	{ScummNESFile::kResCostumeSet31, &kCostumeArea, 31, 2},
	{ScummNESFile::kResCostumeSlot77, &kCostumeArea, 77, 1},
	{ScummNESFile::kResCostumeSlot78, &kCostumeArea, 78, 1},
};

const IndexPlace *findIndexPlace(ScummNESFile::ResType type) {
	for (const IndexPlace &place : kIndexPlaces)
		if (place.type == type)
			return &place;
	return nullptr;
}

// Graphics entry 1 takes slot 37 + 1 = 38 of the costume area: its room byte goes to 165 + 38 =
// 203 and its offset, low byte first, to 245 + 76 = 321 and 322.
void storeIndexEntry(uint8_t *table, ScummNESFile::ResType type, uint16_t index, uint8_t room, uint16_t offset) {
	const IndexPlace *place = findIndexPlace(type);
	// The width check keeps an index from spilling into the next type's slots or past the table.
	if (!place || index >= place->width)
		error("Unindexed entry found");
	const uint32_t slot = place->firstSlot + index;
	table[place->area->roomBytes + slot] = room;
	table[place->area->offsets + 2 * slot] = offset & 0xFF;
	table[place->area->offsets + 2 * slot + 1] = offset >> 8;
}

// The two characters before the last dot, as a room file number.
bool roomNumberOf(const Common::String &name, int &room) {
	const size_t dot = name.findLastOf('.');
	// With fewer than two characters before the dot, the unsigned dot - 2 would wrap around.
	if (dot == Common::String::npos || dot < 2)
		return false;
	const char tens = name[dot - 2];
	const char units = name[dot - 1];
	if (!Common::isDigit(tens) || !Common::isDigit(units))
		return false;
	room = (tens - '0') * 10 + (units - '0');
	return true;
}

} // namespace

// One conversion of a piece of the cartridge. Bytes are taken from the
// image inside the piece only: a take past the piece's length or past the
// image's end delivers 0 and marks the conversion cut short, so every loop
// that waits for a terminator stops there.
class ScummNESFile::Extraction {
public:
	Extraction(ScummNESFile &file, Common::WriteStream *output, const Resource &resource)
	    : _file(file), _output(output), _resource(resource), _imageSize(file.Common::File::size()) {
		// Runs in the body because it needs _imageSize already set.
		rewind();
	}

	uint32_t written() const { return _written; }

	void indexBlock() { copy(_resource.length); }

	void roomOrScript() {
		// The piece starts with its own length, low byte first, which must equal the recorded one:
		// 3340 is stored as 0C 0D.
		const uint16_t low = take();
		const uint16_t found = low | (take() << 8);
		if (found != _resource.length)
			error("extract_resource - length mismatch while extracting room/script resource (was %04X, should be %04X)",
			      found, _resource.length);
		// The two length bytes belong to the output as well, so the copy starts over from the
		// first byte.
		rewind();
		copy(_resource.length);
	}

	void costume() {
		header();
		copy(_resource.length);
	}

	void graphics() {
		header();
		const uint8_t blocks = copy();
		// A block count of 0 stands for 256 blocks, 256 * 16 = 4096 bytes.
		const uint32_t total = blocks ? blocks * 16u : 4096u;
		uint32_t decoded = 0;
		while (decoded < total) {
			const uint8_t control = copy();
			if (_cutShort)
				break;
			// The data stays packed; it is only walked to find its end. Control 0x85 is followed
			// by 5 literal bytes, 0x05 by one byte repeated 5 times, and both add 5 to the decoded
			// size.
			const uint8_t count = control & 0x7F;
			copy((control & 0x80) ? count : 1);
			decoded += count;
		}
		if (!takenWhole())
			error("extract_resource - length mismatch while extracting graphics resource (was %04X, should be %04X)",
			      _taken, _resource.length);
	}

	void sound() {
		// These two bytes are taken without being copied, so each sound method has to put them
		// back, inverted, after the length header.
		const uint8_t kind = take();
		const uint8_t mode = take();
		if (kind == 2 && mode == 100)
			sampledSound();
		else if ((kind == 0 || kind == 1 || kind == 4) && mode == 10)
			commandSound(kind);
		else
			error("extract_resource - unknown sound type %d/%d detected", kind, mode);
		if (!takenWhole())
			error("extract_resource - length mismatch while extracting sound resource (was %04X, should be %04X)",
			      _taken, _resource.length);
	}

	void costumeSlot78() {
		put(0xD5);
		put(0xFF);
		put(0xDF);
		for (int i = 0; i < 7; ++i)
			put(0xFF);
		for (int group = 0; group < 4; ++group)
			zeroTerminatedGroup();
	}

private:
	void sampledSound() {
		header();
		// FD and 9B are the taken kind 2 and mode 100, inverted.
		put(0xFD);
		put(0x9B);
		const uint8_t count = copy();
		copy(count);
		copy(count);
		while (true) {
			// The closing byte, 0xFE or 0xFF, is copied before the loop ends.
			const uint8_t value = copy();
			if (_cutShort || value > 0xFD)
				break;
		}
	}

	void commandSound(uint8_t kind) {
		header();
		put(kind ^ 0xFF);
		put(0xF5);
		while (true) {
			const uint8_t command = copy();
			if (_cutShort || command > 0xFD)
				break;
			// Commands below 0x10 carry four operand bytes, the others one. Skipping the right
			// number keeps an operand above 0xFD from being read as the end.
			copy(command >= 0x10 ? 1 : 4);
		}
	}

	// DF, the piece's bytes up to a zero, padded with FF to 8 bytes.
	void zeroTerminatedGroup() {
		// Starts at 1 to count the DF. Three bytes before the zero give DF, three inverted bytes
		// and four FF; more than seven bytes are written in full without padding.
		uint32_t length = 1;
		put(0xDF);
		while (true) {
			const uint8_t value = take();
			if (_cutShort || value == 0)
				break;
			put(value ^ 0xFF);
			++length;
		}
		for (; length < 8; ++length)
			put(0xFF);
	}

	bool takenWhole() const { return !_cutShort && _taken == _resource.length; }

	void rewind() {
		_position = _resource.offset;
		_taken = 0;
		_cutShort = false;
		// take() reads on from here without seeking, so nothing else may move the file position
		// during a conversion.
		if (_position < _imageSize)
			_file.Common::File::seek(_position);
	}

	// Counts the take that hits the limit, none after it.
	uint8_t take() {
		if (_cutShort)
			return 0;
		++_taken;
		if (_taken > _resource.length || _position >= _imageSize) {
			_cutShort = true;
			return 0;
		}
		++_position;
		return _file.fileReadByte();
	}

	uint8_t copy() {
		const uint8_t value = take();
		// After a cut the taken 0 still goes out as 0xFF, so a counted copy has the same size
		// whatever the image holds.
		put(value ^ 0xFF);
		return value;
	}

	void copy(uint32_t count) {
		for (uint32_t i = 0; i < count; ++i)
			copy();
	}

	void put(uint8_t value) {
		// Counting without an output is what lets a measuring pass predict the size of the writing
		// pass.
		if (_output)
			_output->writeByte(value);
		++_written;
	}

	void header() {
		// The stored length includes these two header bytes, and put() does not invert, so it is
		// inverted here. A piece of 10 bytes gives 12, written as F3 FF.
		const uint16_t value = static_cast<uint16_t>(~(_resource.length + 2));
		put(value & 0xFF);
		put(value >> 8);
	}

	ScummNESFile &_file;
	Common::WriteStream *_output;
	const Resource &_resource;
	const int64_t _imageSize;
	int64_t _position = 0;
	uint32_t _taken = 0;
	uint32_t _written = 0;
	bool _cutShort = false;
};

ScummNESFile::ScummNESFile() : ScummNESFile(nesReleaseData) {}

// Only a reference is kept, so the release data must outlive the reader.
ScummNESFile::ScummNESFile(const ReleaseData &data) : _data(data) {}

ScummNESFile::~ScummNESFile() {
	close();
}

bool ScummNESFile::open(const Common::Path &filename) {
	if (cartridgeRelease == kReleaseUnknown && !identifyRelease(filename))
		return false;
	if (!Common::File::open(filename))
		return false;
	dropMember();
	return true;
}

bool ScummNESFile::identifyRelease(const Common::Path &filename) {
	Common::String md5;
	{
		// A separate file object reads the whole image for the digest and is closed at the end of
		// this block, before open() opens the image for use.
		Common::File image;
		if (!image.open(filename))
			return false;
		md5 = Common::computeStreamMD5AsString(image);
	}
	if (md5.empty())
		return false;
	for (int32_t release = 0; release < kReleaseCount; ++release) {
		const ReleaseDigest &digest = _data.digests[release];
		if (digest.md5 && md5 == digest.md5) {
			cartridgeRelease = static_cast<Release>(release);
			debug(digest.debugLevel, "%s", digest.message);
			return true;
		}
	}
	error("Unsupported Maniac Mansion ROM, md5: %s", md5.c_str());
}

bool ScummNESFile::openSubFile(const Common::String &name) {
	TARVEX_ASSERT_IN("engines/scumm/file_nes.cpp", isOpen());
	int room = 0;
	if (!roomNumberOf(name, room))
		return false;
	if (room == 0) {
		generateIndex();
		return true;
	}
	return generateResource(room);
}

void ScummNESFile::close() {
	dropMember();
	Common::File::close();
}

uint8_t ScummNESFile::fileReadByte() {
	uint8_t value = 0;
	Common::File::read(&value, 1);
	return value;
}

uint16_t ScummNESFile::extractResource(Common::WriteStream *output, const Resource *resource, ResType type) {
	if (!resource)
		error("extract_resource - no resource specified");
	// An entry of zeros adds no bytes, while a null pointer, meaning the lookup found nothing, is
	// an error.
	if (resource->offset == 0 && resource->length == 0)
		return 0;
	Extraction extraction(*this, output, *resource);
	switch (type) {
	case kResIndexBlock:
		extraction.indexBlock();
		break;
	case kResRoom:
	case kResScript:
		extraction.roomOrScript();
		break;
	case kResSound:
		extraction.sound();
		break;
	case kResCostume:
	case kResCostumeSet35:
	case kResCostumeSet25:
	case kResCostumeSet27:
	case kResCostumeSet29:
	case kResCostumeSet31:
	case kResCostumeSlot77:
		extraction.costume();
		break;
	case kResGraphics:
	case kResGraphicsPair:
		extraction.graphics();
		break;
	case kResCostumeSlot78:
		extraction.costumeSlot78();
		break;
	default:
		error("extract_resource - unknown resource type %d specified", type);
	}
	return static_cast<uint16_t>(extraction.written());
}

const ScummNESFile::Resource *ScummNESFile::lookup(const LFLEntry &entry) const {
	// kReleaseUnknown equals kReleaseCount, so this also catches a lookup before any release is
	// identified.
	if (!entry.group || cartridgeRelease >= kReleaseCount)
		return nullptr;
	const Resource *entries = entry.group->releases[cartridgeRelease];
	if (!entries || entry.index >= entry.group->count)
		return nullptr;
	return &entries[entry.index];
}

const ScummNESFile::LFL *ScummNESFile::findRoomFile(int room) const {
	for (const LFL *row = _data.lflTable; row->num != -1; ++row)
		if (row->num == room)
			return row;
	return nullptr;
}

uint32_t ScummNESFile::measureRoomFile(const LFL &row) {
	uint32_t total = 0;
	for (const LFLEntry *entry = row.entries; entry->group; ++entry)
		total += extractResource(nullptr, lookup(*entry), entry->group->type);
	return total;
}

void ScummNESFile::buildIndexTable(uint8_t *table) {
	for (const LFL *row = _data.lflTable; row->num != -1; ++row) {
		// Offsets count from the start of each room file, so every row begins again at 0.
		uint16_t offset = 0;
		for (const LFLEntry *entry = row->entries; entry->group; ++entry) {
			const ResType type = entry->group->type;
			// Stored before the piece's size is added: in room file 1 a room piece of 3340 bytes
			// gets offset 0 and the graphics after it 3340.
			storeIndexEntry(table, type, entry->index, static_cast<uint8_t>(row->num), offset);
			offset += extractResource(nullptr, lookup(*entry), type);
		}
	}
}

void ScummNESFile::generateIndex() {
	uint8_t table[kIndexTableSize] = {};
	buildIndexTable(table);

	const LFLEntry blockEntry = {_data.indexBlock, 0};
	const Resource *block = lookup(blockEntry);
	// Two leading bytes, the block and the table: a block of 775 bytes makes 2 + 775 + 1305 =
	// 2082.
	const uint32_t length = 2 + extractResource(nullptr, block, kResIndexBlock) + kIndexTableSize;
	std::unique_ptr<uint8_t[]> buffer(new uint8_t[length]());
	Common::MemoryWriteStream output(buffer.get(), length);
	output.writeByte(0xBC);
	output.writeByte(0xB9);
	extractResource(&output, block, kResIndexBlock);
	for (uint8_t value : table)
		output.writeByte(value ^ 0xFF);
	setMember(std::move(buffer), length);
}

bool ScummNESFile::generateResource(int room) {
	const LFL *row = findRoomFile(room);
	if (!row)
		return false;
	// The extra 2 are for the closing bytes, which follow the last piece and so shift no index
	// offset.
	const uint32_t length = measureRoomFile(*row) + 2;
	std::unique_ptr<uint8_t[]> buffer(new uint8_t[length]());
	Common::MemoryWriteStream output(buffer.get(), length);
	for (const LFLEntry *entry = row->entries; entry->group; ++entry)
		extractResource(&output, lookup(*entry), entry->group->type);
	output.writeByte(0x2E);
	output.writeByte(0x0A);
	setMember(std::move(buffer), length);
	return true;
}


} // namespace Scumm
