#ifndef ENGINES_SCUMM_FILE_NES_H
#define ENGINES_SCUMM_FILE_NES_H

// The NES cartridge image of Maniac Mansion, read as the game's SCUMM files.
//
// The cartridge holds the game's rooms, scripts, sounds, costumes and
// graphics scattered over its banks, every byte inverted, some of them in
// forms of their own (run-length graphics, two sound formats). Asked for the
// member "00.LFL" the reader builds the index file in memory; asked for a
// member with a room number NN before its last dot ("NN.LFL") it builds that
// room file. Where each piece lies depends on the release of the cartridge,
// which open() identifies by the digest of the whole image: an image with an
// unknown digest ends the call through the host's error.
//
// The reader promises: every member it serves is built in a buffer of fixed
// size that it owns; every read of the image stays inside the image and
// inside the piece's recorded length, so a cartridge that does not fit its
// release data ends in one of the length-mismatch errors instead of a
// runaway loop. The release data (where the pieces lie, which pieces make up
// each room file) is a parameter, so any cartridge layout can be served.

#include "engines/scumm/file.h"

#include "common/memstream.h"

#include <cstdint>
#include <memory>

namespace Scumm {

class ScummNESFile : public ScummImageFile {
public:
	using ScummImageFile::open;

	enum Release : int32_t {
		kReleaseUSA = 0,
		kReleaseEurope = 1,
		kReleaseSweden = 2,
		kReleaseFrance = 3,
		kReleaseGermany = 4,
		kReleaseSpain = 5,
		kReleaseItaly = 6,
		kReleaseCount = 7,
		kReleaseUnknown = 7
	};

	// One piece of data on the cartridge; offset 0 with length 0 is none.
	struct Resource {
		uint32_t offset;
		uint16_t length;
	};

	// The kind of a piece: it selects the conversion and the index area.
	using ResType = int32_t;
	enum : ResType {
		kResIndexBlock = 1,
		kResRoom = 2,
		kResScript = 3,
		kResSound = 4,
		kResCostume = 5,
		kResGraphics = 6,
		kResGraphicsPair = 7,
		kResCostumeSet35 = 8,
		kResCostumeSet25 = 9,
		kResCostumeSet27 = 10,
		kResCostumeSet29 = 11,
		kResCostumeSet31 = 12,
		kResCostumeSlot77 = 13,
		kResCostumeSlot78 = 14
	};

	// All pieces of one type: `count` entries per release. A null array
	// means the release has none of them.
	struct ResourceGroup {
		ResType type;
		uint16_t count;
		const Resource *releases[kReleaseCount];
	};

	// One piece of a room file; a row's list ends with a null group.
	struct LFLEntry {
		const ResourceGroup *group;
		uint16_t index;
	};

	// The pieces of room file `num`, in order; the table ends with num -1.
	struct LFL {
		int32_t num;
		const LFLEntry *entries;
	};

	struct ReleaseDigest {
		const char *md5;
		int debugLevel;
		const char *message;
	};

	struct ReleaseData {
		// Indexed by Release.
		ReleaseDigest digests[kReleaseCount];
		// Type 1: the block that precedes the index table in "00.LFL".
		const ResourceGroup *indexBlock;
		const LFL *lflTable;
	};

	// Over the shipped release data (file_nes_data.h).
	ScummNESFile();
	explicit ScummNESFile(const ReleaseData &data);
	~ScummNESFile() override;

	// The first open identifies the release; later opens trust it.
	bool open(const Common::Path &filename) override;
	// "00.LFL" builds the index, "NN.LFL" room file NN. False for a name
	// without two digits before its last dot and for a room not listed.
	bool openSubFile(const Common::String &name) override;
	void close() override;

	Release getCartridgeRelease() const { return cartridgeRelease; }

	void generateIndex();
	bool generateResource(int room);
	// The bytes the piece converts to, written to `output` unless it is
	// null (that measures the size).
	uint16_t extractResource(Common::WriteStream *output, const Resource *resource, ResType type);

	// The image at its current position; 0 past its end.
	uint8_t fileReadByte();

private:
	class Extraction;

	const Resource *lookup(const LFLEntry &entry) const;
	const LFL *findRoomFile(int room) const;
	uint32_t measureRoomFile(const LFL &row);
	bool identifyRelease(const Common::Path &filename);
	void buildIndexTable(uint8_t *table);

	const ReleaseData &_data;
	Release cartridgeRelease = kReleaseUnknown;
};

} // namespace Scumm

#endif
