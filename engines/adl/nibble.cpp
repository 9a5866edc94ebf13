/*
 * Decodes raw Apple II track bytes into sectors and puts each one at its place in a whole-disk
 * buffer. TrackDecoder scans a track as a ring, pairing each valid address field with the field
 * after it; readNibbleSector then turns disk bytes into 6-bit or 5-bit values, which the two
 * decode functions pack into 256 bytes. A sector is written and marked good only after its
 * checksum has matched. Bad sectors are reported but do not fail the image, and stay zero unless a
 * good copy is found.
 */
#include "engines/adl/nibble.h"

#include "common/memstream.h"
#include "common/textconsole.h"

#include <vector>

namespace Adl {

// The inverse of the DOS 3.3 write-translate table.
const uint8_t sixAndTwoTable[0x100 - 0x96] = {
	0x00, 0x01, 0x40, 0x40, 0x02, 0x03, 0x40, 0x04, 0x05, 0x06, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
	0x07, 0x08, 0x40, 0x40, 0x40, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x40, 0x40, 0x0e, 0x0f, 0x10, 0x11,
	0x12, 0x13, 0x40, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
	0x40, 0x40, 0x40, 0x40, 0x40, 0x1b, 0x40, 0x1c, 0x1d, 0x1e, 0x40, 0x40, 0x40, 0x1f, 0x40, 0x40,
	0x20, 0x21, 0x40, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x40, 0x40, 0x40, 0x40, 0x40, 0x29,
	0x2a, 0x2b, 0x40, 0x2c, 0x2d, 0x2e, 0x2f, 0x30, 0x31, 0x32, 0x40, 0x40, 0x33, 0x34, 0x35, 0x36,
	0x37, 0x38, 0x40, 0x39, 0x3a, 0x3b, 0x3c, 0x3d, 0x3e, 0x3f,
};

// The inverse of the DOS 3.2 write-translate table.
const uint8_t fiveAndThreeTable[0x100 - 0xAA] = {
	0x40, 0x00, 0x40, 0x01, 0x02, 0x03, 0x40, 0x40, 0x40, 0x40, 0x40, 0x04, 0x05, 0x06, 0x40, 0x40,
	0x07, 0x08, 0x40, 0x09, 0x0a, 0x0b, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
	0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x0c, 0x0d, 0x40, 0x40,
	0x0e, 0x0f, 0x40, 0x10, 0x11, 0x12, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
	0x13, 0x14, 0x40, 0x15, 0x16, 0x17, 0x40, 0x40, 0x40, 0x40, 0x40, 0x18, 0x19, 0x1a, 0x40, 0x40,
	0x1b, 0x1c, 0x40, 0x1d, 0x1e, 0x1f,
};

// Indexed by the sector number in the address field, giving the sector's place in the image:
// number 1 is stored as sector 7. Used for 16-sector tracks only.
const uint8_t dos33Interleave[16] = {0, 7, 14, 6, 13, 5, 12, 4, 11, 3, 10, 2, 9, 1, 8, 15};

namespace {

// The disk byte counts leave out the checksum that follows the data. The minimum nibbles are the
// byte values at which the two tables start.
enum : uint32_t {
	kSixAndTwoDiskBytes = 342,
	kFiveAndThreeDiskBytes = 410,
	kSixAndTwoMinNibble = 0x96,
	kFiveAndThreeMinNibble = 0xAA,
	kWindowMask = 0xFFFFFF,
	kSixteenSectorPrologue = 0xD5AA96,
	kThirteenSectorPrologue = 0xD5AAB5
};

// One byte of 6-and-2 encoded data: its high six bits, and its two low bits
// stored swapped in one of the 86 auxiliary values.
void decodeSixAndTwo(const uint8_t *in, uint8_t *out) {
	// Values 0 to 85 are auxiliary, and 86 to 341 hold the high bits. For n = 100 the auxiliary
	// value is in[14] with shift 2: if it is 0x04 and in[186] is 0x2A, the byte is 0xA8 | 2 | 0 =
	// 0xAA.
	for (uint32_t n = 0; n < 256; ++n) {
		const uint8_t aux = in[n % 86];
		const uint32_t shift = (n / 86) * 2;
		const uint8_t bit1 = (aux >> shift) & 1;
		const uint8_t bit0 = (aux >> (shift + 1)) & 1;
		out[n] = static_cast<uint8_t>((in[86 + n] << 2) | (bit1 << 1) | bit0);
	}
}

// Five bytes at a time from eight 5-bit values: five carry the high bits,
// three (a, b, c) share out the low three bits of all five.
void decodeFiveAndThree(const uint8_t *in, uint8_t *out) {
	// Groups are stored backwards: k = 0 gives bytes 250 to 254, k = 50 gives bytes 0 to 4. The
	// first three bytes of a group take the upper three bits of a, b and c; the fourth and fifth
	// collect bit 1 and bit 0 of all three.
	for (uint32_t k = 0; k <= 50; ++k) {
		const uint8_t a = in[153 - k], b = in[102 - k], c = in[51 - k];
		out[250 - 5 * k] = static_cast<uint8_t>((in[154 + k] << 3) | ((a >> 2) & 7));
		out[251 - 5 * k] = static_cast<uint8_t>((in[205 + k] << 3) | ((b >> 2) & 7));
		out[252 - 5 * k] = static_cast<uint8_t>((in[256 + k] << 3) | ((c >> 2) & 7));
		out[253 - 5 * k] = static_cast<uint8_t>((in[307 + k] << 3) | ((a & 2) << 1) | (b & 2) | ((c & 2) >> 1));
		out[254 - 5 * k] = static_cast<uint8_t>((in[358 + k] << 3) | ((a & 1) << 2) | ((b & 1) << 1) | (c & 1));
	}
	// 256 is not a multiple of five, so the last byte has values of its own, in[409] and in[0],
	// which the loop does not touch.
	out[255] = static_cast<uint8_t>((in[409] << 3) | (in[0] & 7));
}

// A track buffer read as a ring; positions grow without bound and are taken
// modulo the track length.
class TrackRing {
public:
	// The length must not be zero, as positions are taken modulo it; decodeNibbleTrack turns such
	// a track away beforehand.
	TrackRing(const uint8_t *data, uint32_t length) : _data(data), _length(length) {}

	uint8_t next() { return _data[pos++ % _length]; }
	// Joins a byte split over two disk bytes, the first with its odd bits and the second with its
	// even bits. 0xAA and 0xBB give 0x55 & 0xBB = 0x11, which is 17.
	uint8_t next44() {
		const uint8_t first = next();
		const uint8_t second = next();
		return static_cast<uint8_t>(((first << 1) | 1) & second);
	}

	const uint8_t *data() const { return _data; }
	uint32_t length() const { return _length; }

	// Public because readNibbleSector moves it by reference.
	uint32_t pos = 0;

private:
	const uint8_t *_data;
	uint32_t _length;
};

struct AddressField {
	uint8_t volume = 0, track = 0, sector = 0;
};

// Decodes one track into the whole-disk buffer. Sectors go where their address fields say, not
// where the track's order in the file would put them.
class TrackDecoder {
public:
	TrackDecoder(TrackRing &ring, bool sixteen, uint8_t *output, uint32_t tracks, SectorMarks &goodSectors)
		: _ring(ring), _sixteen(sixteen), _sectorsPerTrack(sixteen ? 16 : 13), _output(output), _tracks(tracks),
		  _goodSectors(goodSectors) {}

	void run() {
		const uint8_t addressPrologue = _sixteen ? 0x96 : 0xB5;
		const uint8_t foreignPrologue = _sixteen ? 0xB5 : 0x96;
		// One turn is allowed for finding a first good address field; a track without one ends
		// there.
		uint32_t endPos = _ring.length();
		bool firstAddressSeen = false;
		bool addressSeen = false;
		AddressField address;

		while (_ring.pos < endPos) {
			if (_ring.next() != 0xD5)
				continue;
			if (_ring.next() != 0xAA)
				continue;
			const uint8_t prologue = _ring.next();

			// A second address field before any data means the earlier sector has no data field,
			// so the earlier address is dropped.
			if (addressSeen && prologue == addressPrologue)
				addressSeen = false;

			// After a good address, the next field that is not an address is taken as its data,
			// whatever its third byte.
			if (addressSeen) {
				addressSeen = false;
				readDataField(address);
				continue;
			}

			// Fields met here without a valid address before them are passed over, as there is no
			// telling where their data belongs.
			if (prologue != addressPrologue) {
				if (prologue != foreignPrologue && prologue != 0xAD && prologue != 0xFD)
					debug(2, "NIB: unknown field prologue %02x", prologue);
				continue;
			}

			if (!readAddressField(address))
				continue;
			addressSeen = true;
			// One full turn past the first good address field.
			if (!firstAddressSeen) {
				firstAddressSeen = true;
				endPos = _ring.length() + _ring.pos;
			}
		}
	}

private:
	bool readAddressField(AddressField &address) {
		address.volume = _ring.next44();
		address.track = _ring.next44();
		address.sector = _ring.next44();
		const uint8_t checksum = _ring.next44();
		if ((address.volume ^ address.track ^ address.sector) != checksum) {
			debug(2, "NIB: invalid checksum (volNo %d, track %d, sector %d)", address.volume, address.track,
			      address.sector);
			return false;
		}
		// These numbers become an index into the output and the marks, so this check keeps both
		// within bounds.
		if (address.track >= _tracks || address.sector >= _sectorsPerTrack) {
			debug(2, "NIB: sector out of bounds @ (%d, %d)", address.track, address.sector);
			return false;
		}
		return true;
	}

	// Replaces the sector number in `address` with its place in the image, so later messages and
	// marks use image order.
	void readDataField(AddressField &address) {
		// Sized for the longer of the two encodings; the 6-and-2 form fills only 342 of the 410.
		uint8_t values[kFiveAndThreeDiskBytes];
		if (_sixteen) {
			address.sector = dos33Interleave[address.sector];
			if (!readNibbleSector(values, kSixAndTwoDiskBytes, _ring.data(), _ring.length(), _ring.pos,
			                      kSixAndTwoMinNibble, sixAndTwoTable, address.track, address.sector))
				return;
		} else if (!readNibbleSector(values, kFiveAndThreeDiskBytes, _ring.data(), _ring.length(), _ring.pos,
		                             kFiveAndThreeMinNibble, fiveAndThreeTable, address.track, address.sector)) {
			return;
		}

		const uint32_t index = address.track * _sectorsPerTrack + address.sector;
		uint8_t *sector = _output + index * kDiskSectorSize;
		if (_sixteen)
			decodeSixAndTwo(values, sector);
		else
			decodeFiveAndThree(values, sector);
		_goodSectors[index] = true;
	}

	TrackRing &_ring;
	const bool _sixteen;
	const uint32_t _sectorsPerTrack;
	uint8_t *const _output;
	const uint32_t _tracks;
	SectorMarks &_goodSectors;
};

} // namespace

// Counts both address prologues among the next `count` bytes. A tie, no prologue at all or a short
// read gives false, which callers take as 13 sectors. The bytes are consumed, so the caller must
// rewind if it needs them again.
bool isSixteenSectorTrack(Common::ReadStream &stream, uint32_t count) {
	uint32_t window = 0;
	uint32_t sixteen = 0, thirteen = 0;
	for (uint32_t i = 0; i < count; ++i) {
		const uint8_t byte = stream.readByte();
		if (stream.eos() || stream.err())
			return false;
		// Keeps the last three bytes, so a prologue is found at any position.
		window = ((window << 8) | byte) & kWindowMask;
		if (window == kSixteenSectorPrologue)
			++sixteen;
		else if (window == kThirteenSectorPrologue)
			++thirteen;
	}
	return sixteen > thirteen;
}

// Each disk byte stands for the XOR of its value with the one before, so a running XOR restores
// them: table values 5, 3, 6 give 5, 6, 0, and the checksum must then decode to 0. On failure,
// `out` may be partly filled.
bool readNibbleSector(uint8_t *out, uint32_t count, const uint8_t *track, uint32_t trackLength, uint32_t &pos,
                      uint8_t minNibble, const uint8_t *table, uint32_t trackNo, uint32_t sectorNo) {
	const uint32_t start = pos;
	uint8_t running = 0;
	for (uint32_t n = 0; n < count; ++n) {
		const uint8_t nibble = track[(start + n) % trackLength];
		if (nibble == 0xD5) {
			// Left on the 0xD5 itself, so that the caller's scan can recognise the field that
			// starts there.
			pos = start + n;
			debug(2, "NIB: early end of block @ %x (%d, %d)", n, trackNo, sectorNo);
			return false;
		}
		if (nibble < minNibble || table[nibble - minNibble] == 0x40) {
			pos = start + n;
			debug(2, "NIB: bad nibble %02x @ %x (%d, %d)", nibble, n, trackNo, sectorNo);
			return false;
		}
		running ^= table[nibble - minNibble];
		out[n] = running;
	}
	pos = start + count;

	const uint8_t checksum = track[pos++ % trackLength];
	// An invalid checksum byte needs no test of its own: it decodes to 0x40, while the running
	// value stays below 0x40.
	if (checksum < minNibble || table[checksum - minNibble] != running) {
		debug(2, "NIB: checksum mismatch @ (%d, %d)", trackNo, sectorNo);
		return false;
	}
	return true;
}

// Consumes one track from the stream, while `output` and the marks cover the whole disk. False
// means an empty or short track; damaged sectors only stay unmarked.
bool decodeNibbleTrack(Common::ReadStream &stream, uint32_t trackLength, bool sixteen, uint8_t *output,
                       uint32_t tracks, SectorMarks &goodSectors) {
	if (trackLength == 0)
		return false;
	std::vector<uint8_t> buffer(trackLength);
	if (stream.read(buffer.data(), trackLength) < trackLength)
		return false;

	TrackRing ring(buffer.data(), trackLength);
	TrackDecoder(ring, sixteen, output, tracks, goodSectors).run();
	return true;
}

Common::SeekableReadStream *readNibbleImage(Common::SeekableReadStream &file, const Common::String &name,
                                            bool sixteen, uint32_t tracks) {
	if (file.size() != kNibbleImageSize) {
		warning("NIB: image '%s' has invalid size of %d bytes", name.c_str(), static_cast<int>(file.size()));
		return nullptr;
	}

	const uint32_t sectorsPerTrack = sixteen ? 16 : 13;
	// Zeroed, so a sector that is never decoded reads as zeros.
	std::vector<uint8_t> image(tracks * sectorsPerTrack * kDiskSectorSize, 0);
	SectorMarks goodSectors(tracks * sectorsPerTrack, false);

	// Each call takes the next kNibbleTrackSize bytes, so the file must stand at its start on
	// entry.
	for (uint32_t track = 0; track < tracks; ++track) {
		if (!decodeNibbleTrack(file, kNibbleTrackSize, sixteen, image.data(), tracks, goodSectors)) {
			warning("NIB: error reading '%s'", name.c_str());
			return nullptr;
		}
	}

	reportBadSectors(goodSectors, sectorsPerTrack);
	Common::MemoryReadStream decoded(image.data(), image.size());
	return decoded.readStream(image.size());
}

void reportBadSectors(const SectorMarks &goodSectors, uint32_t sectorsPerTrack) {
	bool anyBad = false;
	for (bool good : goodSectors)
		anyBad = anyBad || !good;
	if (!anyBad)
		return;

	debugN(1, "NIB: Bad/missing sectors:");
	// Turns the index back into a pair: with 16 sectors per track, 37 is shown as (2, 5).
	for (uint32_t index = 0; index < goodSectors.size(); ++index) {
		if (!goodSectors[index])
			debugN(1, " (%d, %d)", index / sectorsPerTrack, index % sectorsPerTrack);
	}
	debugN(1, "\n");
}

} // namespace Adl
