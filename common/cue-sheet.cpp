/*
 * Opens the first data track of a cue sheet as a plain stream of user data. openCueImage drives
 * it: readSheet loads the text, CueSheet::parse hands each line to parseLine, which fills the
 * lists of files and tracks, and firstDataTrack picks the track. Once the image file is found
 * beside the sheet, trackSpan turns the track's frames into a byte offset and a sector count, and
 * a CdSectorStream takes over the open file. parse must run first, since the later methods work on
 * its lists. A step that fails leaves a message in failure and ends the chain.
 */
#include "common/cue-sheet.h"

#include "common/cd-sector-stream.h"
#include "common/fs.h"
#include "common/stream.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Common {

namespace {

// Raw sectors hold sync (12 bytes) and header (4) before the user data, in
// mode 2 (XA form 1) also the subheader (8); the 2336-byte form is a mode 2
// sector without sync and header. CD+G sectors carry audio and subcode.
const CdTrackMode kTrackModes[] = {
	{"MODE1/2048", 2048, 0, true, 0},
	{"MODE1/2352", 2352, 16, true, 1},
	{"MODE2/2336", 2336, 8, true, 0},
	{"MODE2/2352", 2352, 24, true, 2},
	{"AUDIO", 2352, 0, false, 0},
	{"CDG", 2448, 0, false, 0},
};

const uint8_t kSyncPattern[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// File types a FILE line may end in; only the first two hold sectors as
// they are (MOTOROLA differs in the byte order of audio samples only).
const char *const kFileTypes[] = {"BINARY", "MOTOROLA", "AIFF", "WAVE", "MP3"};

// One frame is one sector, so trackSpan can multiply frame counts by a sector size.
const int64_t kFramesPerSecond = 75;
const size_t kQuotedLineLength = 80;

struct Word {
	std::string text;
	// Offset of the word in its line, at the opening quote if it has one; parseFileLine cuts bare
	// names out of the line with it.
	size_t begin;
	bool quoted;
};

// A quoted word runs to its closing quote, or to the end of the line.
std::vector<Word> wordsOf(const std::string &line) {
	std::vector<Word> words;
	size_t at = 0;
	while (true) {
		while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
			++at;
		if (at == line.size())
			return words;
		const size_t begin = at;
		if (line[at] == '"') {
			const size_t close = line.find('"', at + 1);
			const size_t end = close == std::string::npos ? line.size() : close;
			words.push_back({line.substr(at + 1, end - at - 1), begin, true});
			// Scanning resumes right behind the closing quote, so text that touches it becomes a
			// word of its own.
			at = close == std::string::npos ? end : close + 1;
		} else {
			while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])))
				++at;
			words.push_back({line.substr(begin, at - begin), begin, false});
		}
	}
}

String upper(const std::string &word) { return String(word).uppercased(); }

bool isFileType(const String &word) {
	return std::any_of(std::begin(kFileTypes), std::end(kFileTypes), [&](const char *type) { return word == type; });
}

// A number of at most `digits` decimal digits.
bool parseNumber(const std::string &text, size_t digits, int64_t &value) {
	// The cap on digits also keeps the sum below from overflowing; the callers allow 4 at most.
	if (text.empty() || text.size() > digits)
		return false;
	value = 0;
	for (char c : text) {
		if (!std::isdigit(static_cast<unsigned char>(c)))
			return false;
		value = value * 10 + (c - '0');
	}
	return true;
}

// "mm:ss:ff" as frames.
bool parseTime(const std::string &text, int64_t &frames) {
	const size_t first = text.find(':');
	const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
	if (second == std::string::npos)
		return false;
	int64_t minutes, seconds, frame;
	if (!parseNumber(text.substr(0, first), 4, minutes) || !parseNumber(text.substr(first + 1, second - first - 1), 2, seconds) ||
	    !parseNumber(text.substr(second + 1), 2, frame) || seconds >= 60 || frame >= kFramesPerSecond)
		return false;
	// "01:02:03" gives (1 * 60 + 2) * 75 + 3 = 4653 frames.
	frames = (minutes * 60 + seconds) * kFramesPerSecond + frame;
	return true;
}

String quotedLine(const String &line) {
	return line.size() > kQuotedLineLength ? line.substr(0, kQuotedLineLength) + "..." : line;
}

// The name and type of a FILE line: a bare name runs up to a closing type
// word, so it may hold spaces.
bool parseFileLine(const std::string &line, const std::vector<Word> &words, CueFile &file) {
	if (words.size() < 2)
		return false;
	// After a quoted name the next word is taken as the type even if kFileTypes lacks it;
	// holdsSectors decides later whether it can be used.
	if (words[1].quoted) {
		file.name = words[1].text;
		file.type = words.size() > 2 ? upper(words[2].text) : String();
		return true;
	}
	// In FILE My Game.bin BINARY the last word is a type, so the name is "My Game.bin". At least
	// three words are needed, so FILE WAVE names a file called WAVE.
	const bool typed = words.size() > 2 && isFileType(upper(words.back().text));
	const size_t nameEnd = typed ? words.back().begin : line.size();
	// Cut from the line rather than joined from the words, so runs of spaces inside the name
	// survive.
	std::string name = line.substr(words[1].begin, nameEnd - words[1].begin);
	while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
		name.pop_back();
	file.name = name;
	file.type = typed ? upper(words.back().text) : String();
	return true;
}

// The cue sheet names its files relative to itself; anything that could
// reach beyond its directory is refused.
bool isPlainName(const String &name) {
	return !name.empty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
}

bool holdsSectors(const CueFile &file) {
	// A FILE line without a type is taken to hold sectors.
	return file.type.empty() || file.type == "BINARY" || file.type == "MOTOROLA";
}

bool findBeside(const FSNode &cue, const String &name, FSNode &found) {
	const FSNode parent = cue.getParent();
	found = parent.getChild(name);
	if (found.isRegularFile())
		return true;
	// No file has the exact name, so the directory is searched ignoring case; among names that
	// differ only in case, the first one listed wins.
	FSList files;
	if (!parent.getChildren(files, FSNode::kListFilesOnly))
		return false;
	for (const FSNode &file : files) {
		if (file.getName().equalsIgnoreCase(name)) {
			found = file;
			return true;
		}
	}
	return false;
}

// Whether the sector at `offset` starts as a sector of the mode does: the
// sync pattern, then the header with the mode's byte.
bool beginsWithSectorOf(SeekableReadStream &bin, int64_t offset, const CdTrackMode &mode) {
	// Modes with headerMode 0 have no header to compare, so they pass unchecked.
	if (!mode.headerMode)
		return true;
	uint8_t start[16];
	return bin.seek(offset, SEEK_SET) && bin.read(start, sizeof start) == sizeof start &&
	       std::equal(std::begin(kSyncPattern), std::end(kSyncPattern), start) && start[15] == mode.headerMode;
}

// The sheet's text, or false with `failure`; never more than kMaxSize bytes.
bool readSheet(const FSNode &cue, String &text, String &failure) {
	const String tooLarge = String::format("not a cue sheet (larger than %d KiB)", int(CueSheet::kMaxSize / 1024));
	if (cue.getFileSize() > CueSheet::kMaxSize) {
		failure = tooLarge;
		return false;
	}
	String unreadable;
	std::unique_ptr<SeekableReadStream> stream(cue.createReadStream(unreadable));
	if (!stream) {
		failure = unreadable.empty() ? String("cannot read the cue sheet") : "cannot read the cue sheet: " + unreadable;
		return false;
	}
	// One byte more than allowed: if the read fills it, the sheet is too large even though
	// getFileSize reported less.
	std::string bytes(CueSheet::kMaxSize + 1, '\0');
	bytes.resize(stream->read(bytes.data(), static_cast<uint32_t>(bytes.size())));
	if (stream->err()) {
		failure = "cannot read the cue sheet: " + stream->readFailure();
		return false;
	}
	if (static_cast<int64_t>(bytes.size()) > CueSheet::kMaxSize) {
		failure = tooLarge;
		return false;
	}
	text = bytes;
	return true;
}

} // namespace

// The comparison is exact, so the name must be in upper case, as parseLine stores it. The result
// points into a constant table and stays valid.
const CdTrackMode *findCdTrackMode(const String &name) {
	for (const CdTrackMode &mode : kTrackModes)
		if (name == mode.name)
			return &mode;
	return nullptr;
}

bool CueSheet::parse(const String &text, String &failure) {
	_files.clear();
	_tracks.clear();
	std::string body = text.std();
	// A NUL byte marks a binary file, such as an image opened in place of its sheet.
	if (body.find('\0') != std::string::npos) {
		failure = "not a cue sheet";
		return false;
	}
	// A UTF-8 byte order mark would stick to the first keyword, and that line would then be
	// skipped as unknown.
	if (body.compare(0, 3, "\xEF\xBB\xBF") == 0)
		body.erase(0, 3);
	int lineNumber = 0;
	size_t at = 0;
	while (at < body.size()) {
		// A last line without a newline ends at the end of the text; at then lies beyond it, which
		// stops the loop.
		const size_t end = std::min(body.find('\n', at), body.size());
		std::string line = body.substr(at, end - at);
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		at = end + 1;
		if (!parseLine(line, ++lineNumber, failure))
			return false;
	}
	if (_files.empty() && _tracks.empty()) {
		failure = "not a cue sheet";
		return false;
	}
	return true;
}

// Handles one line. INDEX belongs to the latest TRACK and TRACK to the latest FILE, so lines must
// come in sheet order. Blank lines and other keywords, such as REM or TITLE, are accepted and
// ignored.
bool CueSheet::parseLine(const String &line, int lineNumber, String &failure) {
	const std::vector<Word> words = wordsOf(line.std());
	if (words.empty())
		return true;
	const String keyword = upper(words[0].text);
	bool readable = true;
	if (keyword == "FILE") {
		CueFile file;
		readable = parseFileLine(line.std(), words, file);
		if (readable)
			_files.push_back(file);
	} else if (keyword == "TRACK") {
		CueTrack track;
		int64_t number = 0;
		readable = words.size() >= 3 && parseNumber(words[1].text, 3, number);
		// The line itself is readable here, so it gets its own message and returns before the
		// general one replaces it.
		if (readable && _files.empty()) {
			failure = String::format("the cue sheet's TRACK %s comes before any FILE", words[1].text.c_str());
			return false;
		}
		if (readable) {
			track.number = int(number);
			track.mode = upper(words[2].text);
			track.file = int(_files.size()) - 1;
			_tracks.push_back(track);
		}
	} else if (keyword == "INDEX") {
		int64_t number = 0, frames = 0;
		readable = words.size() >= 3 && !_tracks.empty() && parseNumber(words[1].text, 2, number) && parseTime(words[2].text, frames);
		if (readable) {
			CueTrack &track = _tracks.back();
			// A frame below 0 counts as not set. The first INDEX of any number gives the track's
			// start: with INDEX 00 at 00:10:00 and INDEX 01 at 00:12:00, startFrame is 750 and
			// index01Frame 900.
			if (track.startFrame < 0)
				track.startFrame = frames;
			if (number == 1 && track.index01Frame < 0)
				track.index01Frame = frames;
		}
	}
	if (!readable)
		failure = String::format("line %d of the cue sheet cannot be read: '%s'", lineNumber, quotedLine(line).c_str());
	return readable;
}

int CueSheet::firstDataTrack(String &failure) const {
	for (size_t i = 0; i < _tracks.size(); ++i) {
		const CdTrackMode *mode = findCdTrackMode(_tracks[i].mode);
		// An unknown mode ends the search, since nothing tells whether that track holds data or
		// how large its sectors are.
		if (!mode) {
			failure = String::format("unknown track mode '%s'", _tracks[i].mode.c_str());
			return -1;
		}
		if (mode->data)
			return int(i);
	}
	failure = "the cue sheet names no data track";
	return -1;
}

// Tracks of unknown mode only ever follow the data track, where just their
// start counts.
int64_t CueSheet::sectorSizeOf(const CueTrack &track) const {
	const CdTrackMode *mode = findCdTrackMode(track.mode);
	return mode ? mode->sectorSize : 2352;
}

// The tracks before it in its file may store sectors of other sizes, so the
// byte offset of each track's start is summed up from the first one.
bool CueSheet::trackSpan(int track, int64_t fileSize, int64_t &begin, int64_t &sectorCount, String &failure) const {
	if (track < 0 || size_t(track) >= _tracks.size()) {
		failure = "the cue sheet has no such track";
		return false;
	}
	const CueTrack &wanted = _tracks[track];
	const String outOfOrder = String::format("the cue sheet's tracks in '%s' are out of order", _files[wanted.file].name.c_str());
	int64_t base = 0, previousStart = -1, previousSize = 0;
	for (int i = 0; i <= track; ++i) {
		const CueTrack &t = _tracks[i];
		// Frames count from the start of each file, so tracks in other files add nothing to the
		// offset.
		if (t.file != wanted.file)
			continue;
		if (t.startFrame < 0) {
			failure = String::format("the cue sheet's track %d has no INDEX", t.number);
			return false;
		}
		if (previousStart < 0) {
			// Frames ahead of the file's first track are counted at that track's own sector size.
			base = t.startFrame * sectorSizeOf(t);
		} else if (t.startFrame < previousStart) {
			failure = outOfOrder;
			return false;
		} else {
			// The gap between two starts belongs to the earlier track and is counted at its size:
			// 1000 frames of 2352-byte audio put the next track at byte 2352000.
			base += (t.startFrame - previousStart) * previousSize;
		}
		previousStart = t.startFrame;
		previousSize = sectorSizeOf(t);
	}
	if (wanted.index01Frame < 0) {
		failure = String::format("the cue sheet's track %d has no INDEX 01", wanted.number);
		return false;
	}
	const int64_t sectorSize = sectorSizeOf(wanted);
	// base is where the track starts, which may be its pregap; the data begins at INDEX 01. If the
	// track above starts at frame 1000 with 2048-byte sectors and has INDEX 01 at 1150, begin is
	// 2352000 + 150 * 2048 = 2659200.
	begin = base + (wanted.index01Frame - wanted.startFrame) * sectorSize;
	int64_t end = fileSize;
	for (size_t i = track + 1; i < _tracks.size() && _tracks[i].file == wanted.file; ++i) {
		if (_tracks[i].startFrame < 0)
			continue;
		if (_tracks[i].startFrame < wanted.index01Frame) {
			failure = outOfOrder;
			return false;
		}
		// The data ends where the next track starts, so that track's pregap is left out. A start
		// at frame 5000 gives 2352000 + 4000 * 2048 = 10544000, and so 3850 sectors; a shorter
		// file lowers the end.
		end = std::min(end, base + (_tracks[i].startFrame - wanted.startFrame) * sectorSize);
		break;
	}
	// A begin at or past the end gives 0 sectors, and a partial last sector is not counted.
	sectorCount = end > begin ? (end - begin) / sectorSize : 0;
	if (sectorCount == 0) {
		failure = String::format("the data track in '%s' holds no whole sector", _files[wanted.file].name.c_str());
		return false;
	}
	return true;
}

// Returns a stream the caller owns, or null with failure set. The checks run from cheap to costly:
// the type and name of the file are judged before the directory is searched or the file opened.
SeekableReadStream *openCueImage(const FSNode &cue, String &failure, String *image) {
	String text;
	CueSheet sheet;
	if (!readSheet(cue, text, failure) || !sheet.parse(text, failure))
		return nullptr;
	const int track = sheet.firstDataTrack(failure);
	if (track < 0)
		return nullptr;
	const CueFile &file = sheet.files()[sheet.tracks()[track].file];
	if (!holdsSectors(file)) {
		failure = String::format("the cue sheet's data track lies in '%s', a %s file", file.name.c_str(), file.type.c_str());
		return nullptr;
	}
	if (!isPlainName(file.name)) {
		failure = String::format("the cue sheet's file '%s' is not a name beside it", file.name.c_str());
		return nullptr;
	}
	FSNode binNode;
	if (!findBeside(cue, file.name, binNode)) {
		failure = String::format("the cue sheet's file '%s' is missing", file.name.c_str());
		return nullptr;
	}
	// Set as soon as the file is found, so the caller learns its path even when a later step
	// fails.
	if (image)
		*image = binNode.getPath().toString();
	String unreadable;
	std::unique_ptr<SeekableReadStream> bin(binNode.createReadStream(unreadable));
	if (!bin) {
		failure = String::format("cannot read the cue sheet's file '%s'", file.name.c_str());
		if (!unreadable.empty())
			failure += ": " + unreadable;
		return nullptr;
	}
	int64_t begin = 0, sectorCount = 0;
	if (!sheet.trackSpan(track, bin->size(), begin, sectorCount, failure))
		return nullptr;
	// Not null here, because firstDataTrack returns only tracks whose mode it found in the table.
	const CdTrackMode *mode = findCdTrackMode(sheet.tracks()[track].mode);
	if (!beginsWithSectorOf(*bin, begin, *mode)) {
		// The check fails both on a read error and on wrong content; err() tells which message
		// fits.
		if (bin->err())
			failure = String::format("cannot read the cue sheet's file '%s': %s", file.name.c_str(), bin->readFailure().c_str());
		else
			failure = String::format("the data track in '%s' does not begin with a %s sector", file.name.c_str(), mode->name);
		return nullptr;
	}
	// release() gives up the file and YES makes the new stream delete it, so it has one owner
	// throughout.
	return new CdSectorStream(bin.release(), begin, sectorCount, mode->sectorSize, mode->userOffset, CdSectorStream::YES);
}

} // namespace Common
