#ifndef TEST_ENGINES_ADL_APPLE2_DISK_BUILDER_H
#define TEST_ENGINES_ADL_APPLE2_DISK_BUILDER_H

// Builds Apple II disk images for tests: sector images with a recognisable
// pattern, their nibble tracks (address and data fields in 4-and-4, 6-and-2
// and 5-and-3 code), ".nib" files, WOZ bit streams and DOS 3.3 volumes.

#include "common/stream.h"
#include "common/textconsole.h"
#include "common/warning_log.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AdlTest {

typedef std::vector<uint8_t> Bytes;

// The DOS 3.3 and DOS 3.2 write-translate tables: the valid disk bytes in
// ascending order, the n-th standing for the value n.
const uint8_t kSixAndTwoWrite[64] = {
	0x96, 0x97, 0x9A, 0x9B, 0x9D, 0x9E, 0x9F, 0xA6, 0xA7, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB2, 0xB3,
	0xB4, 0xB5, 0xB6, 0xB7, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xCB, 0xCD, 0xCE, 0xCF, 0xD3,
	0xD6, 0xD7, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE5, 0xE6, 0xE7, 0xE9, 0xEA, 0xEB, 0xEC,
	0xED, 0xEE, 0xEF, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
const uint8_t kFiveAndThreeWrite[32] = {
	0xAB, 0xAD, 0xAE, 0xAF, 0xB5, 0xB6, 0xB7, 0xBA, 0xBB, 0xBD, 0xBE, 0xBF, 0xD6, 0xD7, 0xDA, 0xDB,
	0xDD, 0xDE, 0xDF, 0xEA, 0xEB, 0xED, 0xEE, 0xEF, 0xF5, 0xF6, 0xF7, 0xFA, 0xFB, 0xFD, 0xFE, 0xFF};

// The image sector that each physical sector of a 16-sector track holds.
const uint8_t kInterleave[16] = {0, 7, 14, 6, 13, 5, 12, 4, 11, 3, 10, 2, 9, 1, 8, 15};

const uint32_t kTracks = 35;
const uint32_t kNibTrackSize = 6656;

inline uint32_t sectorsPerTrack(bool sixteen) { return sixteen ? 16 : 13; }

// A sector image whose every sector differs from every other.
inline Bytes patternImage(uint32_t tracks, uint32_t sectors, uint32_t sectorSize = 256) {
	Bytes image(tracks * sectors * sectorSize);
	for (size_t i = 0; i < image.size(); ++i) {
		const size_t sector = i / sectorSize;
		image[i] = static_cast<uint8_t>(i * 7 + sector * 13 + (sector >> 3));
	}
	return image;
}

inline const uint8_t *sectorOf(const Bytes &image, bool sixteen, uint32_t track, uint32_t sector) {
	return image.data() + (track * sectorsPerTrack(sixteen) + sector) * 256;
}

inline void put44(Bytes &out, uint8_t value) {
	out.push_back(static_cast<uint8_t>((value >> 1) | 0xAA));
	out.push_back(static_cast<uint8_t>(value | 0xAA));
}

inline void putEpilogue(Bytes &out) { out.insert(out.end(), {0xDE, 0xAA, 0xEB}); }

inline Bytes addressField(bool sixteen, uint8_t track, uint8_t sector, uint8_t volume = 254) {
	Bytes out = {0xD5, 0xAA, static_cast<uint8_t>(sixteen ? 0x96 : 0xB5)};
	put44(out, volume);
	put44(out, track);
	put44(out, sector);
	put44(out, static_cast<uint8_t>(volume ^ track ^ sector));
	putEpilogue(out);
	return out;
}

// The values in the order they are written, as disk bytes chained by XOR,
// then the checksum byte.
inline Bytes chainValues(const std::vector<uint8_t> &values, const uint8_t *writeTable) {
	Bytes out;
	uint8_t previous = 0;
	for (uint8_t v : values) {
		out.push_back(writeTable[v ^ previous]);
		previous = v;
	}
	out.push_back(writeTable[previous]);
	return out;
}

inline Bytes encodeSixAndTwo(const uint8_t *data) {
	std::vector<uint8_t> values(342, 0);
	for (uint32_t n = 0; n < 256; ++n) {
		values[86 + n] = data[n] >> 2;
		const uint32_t shift = (n / 86) * 2;
		// The two low bits, swapped.
		values[n % 86] |= static_cast<uint8_t>((((data[n] >> 1) & 1) << shift) | ((data[n] & 1) << (shift + 1)));
	}
	return chainValues(values, kSixAndTwoWrite);
}

inline Bytes encodeFiveAndThree(const uint8_t *data) {
	std::vector<uint8_t> values(410, 0);
	for (uint32_t k = 0; k <= 50; ++k) {
		const uint8_t *out = data + 250 - 5 * k;
		values[154 + k] = out[0] >> 3;
		values[205 + k] = out[1] >> 3;
		values[256 + k] = out[2] >> 3;
		values[307 + k] = out[3] >> 3;
		values[358 + k] = out[4] >> 3;
		uint8_t &a = values[153 - k], &b = values[102 - k], &c = values[51 - k];
		a = static_cast<uint8_t>(((out[0] & 7) << 2) | (((out[3] >> 2) & 1) << 1) | ((out[4] >> 2) & 1));
		b = static_cast<uint8_t>(((out[1] & 7) << 2) | (((out[3] >> 1) & 1) << 1) | ((out[4] >> 1) & 1));
		c = static_cast<uint8_t>(((out[2] & 7) << 2) | ((out[3] & 1) << 1) | (out[4] & 1));
	}
	values[409] = data[255] >> 3;
	values[0] = data[255] & 7;
	return chainValues(values, kFiveAndThreeWrite);
}

inline Bytes dataField(bool sixteen, const uint8_t *data) {
	Bytes out = {0xD5, 0xAA, 0xAD};
	const Bytes body = sixteen ? encodeSixAndTwo(data) : encodeFiveAndThree(data);
	out.insert(out.end(), body.begin(), body.end());
	putEpilogue(out);
	return out;
}

inline void append(Bytes &out, const Bytes &more) { out.insert(out.end(), more.begin(), more.end()); }
inline void gap(Bytes &out, size_t count) { out.insert(out.end(), count, 0xFF); }

// One track of the image in physical sector order, padded with sync bytes
// to `length` (0: no padding).
inline Bytes encodeTrack(bool sixteen, uint8_t track, const Bytes &image, size_t length = kNibTrackSize) {
	Bytes out;
	for (uint32_t physical = 0; physical < sectorsPerTrack(sixteen); ++physical) {
		const uint32_t imageSector = sixteen ? kInterleave[physical] : physical;
		gap(out, 8);
		append(out, addressField(sixteen, track, static_cast<uint8_t>(physical)));
		gap(out, 6);
		append(out, dataField(sixteen, sectorOf(image, sixteen, track, imageSector)));
	}
	if (out.size() < length)
		gap(out, length - out.size());
	return out;
}

inline Bytes nibFile(bool sixteen, const Bytes &image) {
	Bytes out;
	for (uint32_t track = 0; track < kTracks; ++track)
		append(out, encodeTrack(sixteen, static_cast<uint8_t>(track), image));
	return out;
}

// Bits, most significant first; `extraZeros` zero bits follow the disk byte
// at each index listed (as the drive's longer sync bytes do).
typedef std::vector<bool> Bits;

inline Bits toBits(const Bytes &nibbles, const std::vector<size_t> &longSyncAt = {}) {
	Bits bits;
	for (size_t i = 0; i < nibbles.size(); ++i) {
		for (int b = 7; b >= 0; --b)
			bits.push_back((nibbles[i] >> b) & 1);
		for (size_t at : longSyncAt) {
			if (at == i) {
				bits.push_back(false);
				bits.push_back(false);
			}
		}
	}
	return bits;
}

inline Bits rotate(const Bits &bits, size_t by) {
	Bits out(bits.begin() + by, bits.end());
	out.insert(out.end(), bits.begin(), bits.begin() + by);
	return out;
}

inline Bytes packBits(const Bits &bits) {
	Bytes out((bits.size() + 7) / 8, 0);
	for (size_t i = 0; i < bits.size(); ++i)
		if (bits[i])
			out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
	return out;
}

inline void putLE16(Bytes &out, size_t at, uint32_t v) {
	out[at] = static_cast<uint8_t>(v);
	out[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void putLE32(Bytes &out, size_t at, uint32_t v) {
	putLE16(out, at, v & 0xFFFF);
	putLE16(out, at + 2, v >> 16);
}

// A WOZ file of the given version; an empty track is left out of the map.
inline Bytes wozFile(int version, const std::vector<Bits> &tracks) {
	Bytes out(version == 2 ? 1536 : 256, 0);
	const char *id = version == 2 ? "WOZ2" : "WOZ1";
	std::copy(id, id + 4, out.begin());
	std::fill(out.begin() + 88, out.begin() + 88 + 160, 0xFF);
	uint8_t entry = 0;
	for (size_t t = 0; t < tracks.size(); ++t) {
		if (tracks[t].empty())
			continue;
		out[88 + 4 * t] = entry;
		const Bytes packed = packBits(tracks[t]);
		// Each record is the packed bits, padded with zeros, appended in place.
		const size_t start = out.size();
		append(out, packed);
		if (version == 2) {
			const uint32_t blocks = static_cast<uint32_t>((packed.size() + 511) / 512);
			putLE16(out, 256 + 8 * entry, static_cast<uint32_t>(start / 512));
			putLE16(out, 256 + 8 * entry + 2, blocks);
			putLE32(out, 256 + 8 * entry + 4, static_cast<uint32_t>(tracks[t].size()));
			out.resize(start + blocks * 512, 0);
		} else {
			out.resize(start + 6656, 0);
			putLE16(out, start + 6646, static_cast<uint32_t>(packed.size()));
			putLE16(out, start + 6648, static_cast<uint32_t>(tracks[t].size()));
		}
		++entry;
	}
	return out;
}

inline std::vector<Bits> wozTracksOf(bool sixteen, const Bytes &image, uint32_t tracks = kTracks) {
	std::vector<Bits> out;
	for (uint32_t t = 0; t < tracks; ++t)
		out.push_back(toBits(encodeTrack(sixteen, static_cast<uint8_t>(t), image, 0)));
	return out;
}

inline std::string asString(const Bytes &bytes) { return std::string(bytes.begin(), bytes.end()); }

// Bytes that differ from their neighbours.
inline Bytes counting(size_t count) {
	Bytes out(count);
	for (size_t i = 0; i < count; ++i)
		out[i] = static_cast<uint8_t>(i * 5 + 1);
	return out;
}

// All of a stream, which is then deleted.
inline Bytes readAll(Common::SeekableReadStream *stream) {
	std::unique_ptr<Common::SeekableReadStream> owned(stream);
	Bytes out(static_cast<size_t>(owned->size()));
	if (!out.empty())
		owned->read(out.data(), static_cast<uint32_t>(out.size()));
	return out;
}

// Every log line of one kind while alive; debug output is on at `debugLevel`.
class CapturedLog {
public:
	explicit CapturedLog(int debugLevel = -1) { Common::setDebugLevel(debugLevel); }
	~CapturedLog() { Common::setDebugLevel(-1); }
	CapturedLog(const CapturedLog &) = delete;
	CapturedLog &operator=(const CapturedLog &) = delete;

	bool hasWarning(const std::string &text) const {
		for (const std::string &w : warnings)
			if (w == text)
				return true;
		return false;
	}

	WarningLog log;
	std::vector<std::string> &warnings = log.warnings;
};

} // namespace AdlTest

#endif
