/*
 * Supplies the default tables that tell the NES reader where each piece lies and which pieces form
 * a room file. A room file's list names a group and an index, the group picks an array by release,
 * and the array entry gives offset and length. The array order, the digest order and the Release
 * values must therefore agree. These are constant tables that the reader only looks things up in.
 */
#include "engines/scumm/file_nes_data.h"

namespace Scumm {

namespace {

using Resource = ScummNESFile::Resource;
using ResourceGroup = ScummNESFile::ResourceGroup;
using LFLEntry = ScummNESFile::LFLEntry;
using LFL = ScummNESFile::LFL;

// Only the locations known to us are filled in: the index block of four
// releases and room 1 of the USA cartridge. Every other entry is "no
// resource" (offset 0, length 0), and the room files other than 1, 2 and
// 54 are not listed.

const Resource indexBlockUSAEurope[1] = {{182801, 775}};
const Resource indexBlockSwedenSpain[1] = {{180225, 775}};
const Resource noIndexBlock[1] = {};

// The position is the room number, so the unused entry 0 has to stay to keep room 1 at index 1.
// Entries left out are filled with zeros.
const Resource roomsUSA[55] = {{0, 0}, {81921, 3340}};
// A zero-filled array makes a lookup succeed with an empty piece that adds no bytes. A null array
// would make the lookup fail and end in an error.
const Resource noRooms[55] = {};
const Resource noScripts[179] = {};
const Resource noSounds[82] = {};
const Resource noGraphics[40] = {};
const Resource noPairs[2] = {};
const Resource noSingle[1] = {};

// One array for each of the seven releases.
#define NES_SAME_IN_ALL(array) {array, array, array, array, array, array, array}

// The count must not exceed the length of any array listed, because lookup() checks an index
// against the count alone. The arrays stand in Release order, so Sweden is third and Spain sixth.
const ResourceGroup indexBlock = {ScummNESFile::kResIndexBlock, 1,
	{indexBlockUSAEurope, indexBlockUSAEurope, indexBlockSwedenSpain, noIndexBlock,
	 noIndexBlock, indexBlockSwedenSpain, noIndexBlock}};
const ResourceGroup rooms = {ScummNESFile::kResRoom, 55,
	{roomsUSA, noRooms, noRooms, noRooms, noRooms, noRooms, noRooms}};
// Counts may be smaller than the index ranges, here 179 of 200 script slots, but an entry at or
// above the range's width stops the index build.
const ResourceGroup scripts = {ScummNESFile::kResScript, 179, NES_SAME_IN_ALL(noScripts)};
const ResourceGroup sounds = {ScummNESFile::kResSound, 82, NES_SAME_IN_ALL(noSounds)};
const ResourceGroup graphics = {ScummNESFile::kResGraphics, 40, NES_SAME_IN_ALL(noGraphics)};
const ResourceGroup graphicsPair = {ScummNESFile::kResGraphicsPair, 2, NES_SAME_IN_ALL(noPairs)};
const ResourceGroup costumeSet35 = {ScummNESFile::kResCostumeSet35, 2, NES_SAME_IN_ALL(noPairs)};
const ResourceGroup costumeSet25 = {ScummNESFile::kResCostumeSet25, 2, NES_SAME_IN_ALL(noPairs)};
const ResourceGroup costumeSet27 = {ScummNESFile::kResCostumeSet27, 2, NES_SAME_IN_ALL(noPairs)};
const ResourceGroup costumeSet29 = {ScummNESFile::kResCostumeSet29, 2, NES_SAME_IN_ALL(noPairs)};
const ResourceGroup costumeSet31 = {ScummNESFile::kResCostumeSet31, 2, NES_SAME_IN_ALL(noPairs)};
const ResourceGroup costumeSlot77 = {ScummNESFile::kResCostumeSlot77, 1, NES_SAME_IN_ALL(noSingle)};
const ResourceGroup costumeSlot78 = {ScummNESFile::kResCostumeSlot78, 1, NES_SAME_IN_ALL(noSingle)};

#undef NES_SAME_IN_ALL

// The order is the layout of the file: each piece's index offset is the sum of the converted sizes
// before it, so moving an entry moves offsets too.
const LFLEntry roomFile1[] = {
	{&rooms, 1}, {&graphics, 1}, {&scripts, 57}, {&scripts, 61}, {&scripts, 76}, {&scripts, 105},
	{&scripts, 111}, {&sounds, 5}, {&scripts, 132}, {&scripts, 148}, {&scripts, 155}, {&scripts, 156},
	{&sounds, 39}, {nullptr, 0}};
const LFLEntry roomFile2[] = {{&rooms, 2}, {&graphics, 2}, {nullptr, 0}};
// Apart from the room itself, these pieces all land in the costume area, in slots 25 to 36, 77 and
// 78.
const LFLEntry roomFile54[] = {
	{&rooms, 54}, {&costumeSet25, 0}, {&costumeSet25, 1}, {&costumeSet27, 0}, {&costumeSet27, 1},
	{&costumeSet29, 0}, {&costumeSet29, 1}, {&costumeSet31, 0}, {&costumeSet31, 1},
	{&graphicsPair, 0}, {&graphicsPair, 1}, {&costumeSet35, 0}, {&costumeSet35, 1},
	{&costumeSlot77, 0}, {&costumeSlot78, 0}, {nullptr, 0}};

// The -1 row ends each search and must stay last.
const LFL lflTable[] = {{1, roomFile1}, {2, roomFile2}, {54, roomFile54}, {-1, nullptr}};

} // namespace

const ScummNESFile::ReleaseData nesReleaseData = {
	{
		{"3905799e081b80a61d4460b7b733c206", 1, "ROM contents verified as Maniac Mansion (USA)"},
		{"d8d07efcb88f396bee0b402b10c3b1c9", 1, "ROM contents verified as Maniac Mansion (Europe)"},
		{"22d07d6c386c9c25aca5dac2a0c0d94b", 1, "ROM contents verified as Maniac Mansion (Sweden)"},
		{"81bbfa181184cb494e7a81dcfa94fbd9", 2, "ROM contents verified as Maniac Mansion (France)"},
		{"257f8c14d8c584f7ddd601bcb00920c7", 2, "ROM contents verified as Maniac Mansion (Germany)"},
		{"f163cf53f7850e43fb482471e5c52e1a", 2, "ROM contents verified as Maniac Mansion (Spain)"},
		{"54a68a5f5e3c86da42b7ca5f51e79b1d", 2, "ROM contents verified as Maniac Mansion (Italy)"},
	},
	&indexBlock,
	lflTable,
};

} // namespace Scumm
