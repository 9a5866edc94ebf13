#ifndef COMMON_CUE_SHEET_H
#define COMMON_CUE_SHEET_H

// CUE sheets: the text beside a CD image kept as BIN files, naming the files
// and the tracks in them.
//
//   FILE "game.bin" BINARY
//     TRACK 01 MODE1/2352
//       INDEX 01 00:00:00
//     TRACK 02 AUDIO
//       INDEX 00 52:10:40
//       INDEX 01 52:12:40
//
// A FILE line names a file (quoted, or bare up to its type) and its type;
// the TRACK lines after it lie in that file, each with a mode, and INDEX
// lines give where a track's parts begin, as minutes, seconds and frames of
// 1/75 s (one frame is one sector) from the start of the file. Keywords are
// read in any case, lines end in LF or CR LF, REM lines and the commands
// that say nothing about the layout (TITLE, PERFORMER, FLAGS, PREGAP, ...)
// are skipped. A track ends where the next track of its file begins (its
// first INDEX), the last one at the end of the file.
//
// The reader promises a parse that never reads beyond the text, a clear
// reason for every sheet it refuses, and for openCueImage: a stream over the
// first data track's user data, its BIN file found only beside the sheet.

#include "common/array.h"
#include "common/str.h"

#include <cstdint>

namespace Common {

class FSNode;
class SeekableReadStream;

struct CueFile {
	String name;
	String type; // as written, in upper case; "" when the line gives none
};

struct CueTrack {
	int number = 0;
	String mode;             // as written, in upper case: "MODE1/2352", "AUDIO", ...
	int file = -1;           // index into CueSheet::files()
	int64_t startFrame = -1; // its first INDEX
	int64_t index01Frame = -1;
};

// How the sectors of a track mode are stored.
struct CdTrackMode {
	const char *name;
	uint32_t sectorSize;
	uint32_t userOffset; // where the 2048 bytes of user data lie in a sector
	bool data;
	uint8_t headerMode;  // the mode byte of a sector's header; 0 for sectors stored without one
};

// The mode of that name (upper case), or null for an unknown one.
TARVEX_API const CdTrackMode *findCdTrackMode(const String &name);

class TARVEX_API CueSheet {
public:
	static const int64_t kMaxSize = 64 * 1024;

	// False, with `failure`, for text that is not a cue sheet or a line that
	// cannot be read.
	bool parse(const String &text, String &failure);

	const Array<CueFile> &files() const { return _files; }
	const Array<CueTrack> &tracks() const { return _tracks; }

	// The index of the first data track; -1 with `failure` when a track of
	// unknown mode comes before it or there is none.
	int firstDataTrack(String &failure) const;

	// Where a track lies in its file of `fileSize` bytes: from its INDEX 01
	// to the next track of that file, or the file's end, in whole sectors of
	// its mode. False, with `failure`, for a track without INDEX 01 or out of
	// order, or one that holds no whole sector.
	bool trackSpan(int track, int64_t fileSize, int64_t &begin, int64_t &sectorCount, String &failure) const;

private:
	bool parseLine(const String &line, int lineNumber, String &failure);
	int64_t sectorSizeOf(const CueTrack &track) const;

	Array<CueFile> _files;
	Array<CueTrack> _tracks;
};

// The user data of the first data track of the cue sheet `cue` (MODE1/2048,
// MODE1/2352, MODE2/2336, MODE2/2352), 2048 bytes a sector, as one seekable
// stream over its BIN file (the caller owns it). The file must be a plain
// name, looked up beside the sheet (an exact name first, then ignoring
// case), through the node's parent, so a sheet inside an archive finds its
// BIN there. Null, with `failure`, when the sheet cannot be read, is larger
// than CueSheet::kMaxSize, or names no usable data track or file, and when a
// track of raw sectors does not begin with the sync pattern and header of
// its mode (a sheet that names the wrong mode). `image`, when given, gets
// the path of the BIN file it found.
TARVEX_API SeekableReadStream *openCueImage(const FSNode &cue, String &failure, String *image = nullptr);

} // namespace Common

#endif
