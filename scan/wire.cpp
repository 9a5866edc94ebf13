/*
 * Turns names, reports, outcomes and kept results into bytes and back, and cuts a byte stream into
 * framed messages. An encoder appends its fields through Writer and its decoder takes them through
 * Reader in the same order; no field names or tags are stored, so a change to one side needs the
 * same change in the other. FrameReader buffers what arrives until a whole frame is there, then
 * hands out its body for a decoder. A decoder that returns false may leave its output partly
 * filled.
 */
#include "scan/wire.h"

#include <cstring>

namespace Scan {

namespace {

class Writer {
public:
	void byte(uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
	void u32(uint32_t value) {
		for (int shift = 0; shift < 32; shift += 8)
			byte(static_cast<uint8_t>(value >> shift));
	}
	void i64(int64_t value) {
		// Shifting the unsigned form gives the two's complement bytes of a negative number: -1
		// goes out as eight 0xff bytes and Reader::i64 restores it.
		uint64_t bits = static_cast<uint64_t>(value);
		for (int shift = 0; shift < 64; shift += 8)
			byte(static_cast<uint8_t>(bits >> shift));
	}
	void flag(bool value) { byte(value ? 1 : 0); }
	void text(const std::string &value) {
		u32(static_cast<uint32_t>(value.size()));
		_bytes += value;
	}
	void text(const Common::String &value) { text(value.std()); }
	void count(size_t value) { u32(static_cast<uint32_t>(value)); }

	const std::string &bytes() const { return _bytes; }

private:
	std::string _bytes;
};

// Once a read fails every later one fails too, so a decoder checks `ok()`
// once at the end.
class Reader {
public:
	explicit Reader(std::string_view bytes) : _bytes(bytes) {}

	bool ok() const { return _ok; }
	// Decoders of whole bodies ask this as well as ok(), so bytes left over after the last field
	// also make a message malformed.
	bool atEnd() const { return _position == _bytes.size(); }

	uint8_t byte() {
		if (!take(1))
			return 0;
		return static_cast<uint8_t>(_bytes[_position - 1]);
	}
	uint32_t u32() {
		if (!take(4))
			return 0;
		uint32_t value = 0;
		// take() has already moved the position, so the bytes lie behind it. Going from the last
		// to the first puts the lowest byte lowest: 01 02 00 00 gives 513.
		for (int i = 3; i >= 0; --i)
			value = (value << 8) | static_cast<uint8_t>(_bytes[_position - 4 + static_cast<size_t>(i)]);
		return value;
	}
	int64_t i64() {
		if (!take(8))
			return 0;
		uint64_t value = 0;
		for (int i = 7; i >= 0; --i)
			value = (value << 8) | static_cast<uint8_t>(_bytes[_position - 8 + static_cast<size_t>(i)]);
		return static_cast<int64_t>(value);
	}
	int32_t i32() { return static_cast<int32_t>(u32()); }
	bool flag() {
		uint8_t value = byte();
		// Writer sends only 0 or 1, so another value means the bytes are not what the decoder
		// expects.
		if (value > 1)
			_ok = false;
		return value == 1;
	}
	std::string text() {
		uint32_t size = u32();
		// The length is checked before the string is made, so a huge one fails without a huge
		// allocation.
		if (!take(size))
			return std::string();
		return std::string(_bytes.substr(_position - size, size));
	}
	Common::String string() { return Common::String(text()); }
	// A count of items that each take at least `itemSize` bytes.
	size_t count(size_t itemSize) {
		uint32_t value = u32();
		// Dividing what is left avoids the overflow that multiplying the count could cause. With
		// 40 bytes left and items of 4, a count of 11 fails. The 0 returned on failure keeps
		// callers from looping or allocating; itemSize must not be 0.
		if (_ok && value > (_bytes.size() - _position) / itemSize)
			_ok = false;
		return _ok ? value : 0;
	}

private:
	bool take(size_t size) {
		// The position never passes the end, so this subtraction cannot wrap, whereas adding size
		// to the position could. A failed take does not move.
		if (!_ok || size > _bytes.size() - _position) {
			_ok = false;
			return false;
		}
		_position += size;
		return true;
	}

	std::string_view _bytes;
	size_t _position = 0;
	bool _ok = true;
};

// The least a text can take: an empty one still has its 32-bit length.
const size_t kTextSize = 4;

void writeGame(Writer &out, const DetectedGame &game) {
	out.text(game.engineId);
	out.text(game.gameId);
	out.text(game.description);
	out.text(game.extra);
	out.u32(static_cast<uint32_t>(game.language));
	out.u32(static_cast<uint32_t>(game.platform));
	out.text(game.guiOptions);
	out.text(game.preferredTarget);
	out.byte(static_cast<uint8_t>(game.gameSupportLevel));
	out.flag(game.unsupported);
	out.flag(game.hasUnknownFiles);
	out.flag(game.canBeAdded);
	out.byte(static_cast<uint8_t>(game.matchKind));
	out.text(game.rowsFile);
	out.count(game.matchedFiles.size());
	for (const auto &file : game.matchedFiles) {
		out.text(file._key);
		out.i64(file._value.size);
		out.text(file._value.md5);
		out.i64(file._value.md5Bytes);
	}
	// The count goes out before the entries, so keys without a value are dropped first; otherwise
	// the reader would expect more entries than follow.
	std::vector<const Common::String *> keys;
	for (const Common::String &key : game.extraEntryKeys) {
		if (game.extraEntries.contains(key))
			keys.push_back(&key);
	}
	out.count(keys.size());
	for (const Common::String *key : keys) {
		out.text(*key);
		out.text(game.extraEntries.getVal(*key));
	}
}

bool readGame(Reader &in, DetectedGame &game) {
	game.engineId = in.string();
	game.gameId = in.string();
	game.description = in.string();
	game.extra = in.string();
	game.language = in.i32();
	game.platform = in.i32();
	game.guiOptions = in.string();
	game.preferredTarget = in.string();
	uint8_t supportLevel = in.byte();
	// Checked before the cast, so that no value above the limit enters the enum. A failed read
	// yields 0 and passes here; the last ok() catches it.
	if (supportLevel > kUnsupportedGame)
		return false;
	game.gameSupportLevel = static_cast<GameSupportLevel>(supportLevel);
	game.unsupported = in.flag();
	game.hasUnknownFiles = in.flag();
	game.canBeAdded = in.flag();
	const uint8_t kind = in.byte();
	if (kind > static_cast<uint8_t>(MatchKind::kRowsFile))
		return false;
	game.matchKind = static_cast<MatchKind>(kind);
	game.rowsFile = in.string();
	// Two texts and two 64-bit numbers make at least 24 bytes a file, which bounds the count by
	// the bytes left.
	for (size_t files = in.count(2 * kTextSize + 2 * 8); files > 0 && in.ok(); --files) {
		Common::String name = in.string();
		FileProperties properties;
		properties.size = in.i64();
		properties.md5 = in.string();
		properties.md5Bytes = in.i64();
		game.matchedFiles[name] = properties;
	}
	for (size_t entries = in.count(2 * kTextSize); entries > 0 && in.ok(); --entries) {
		// Read in a statement of its own: the order in which call arguments are evaluated is not
		// fixed, and the key comes first in the bytes.
		Common::String key = in.string();
		game.addExtraEntry(key, in.string());
	}
	return in.ok();
}

} // namespace

std::string frameBytes(FrameKind kind, std::string_view body) {
	std::string frame;
	appendFrame(frame, kind, body);
	return frame;
}

// A kExamine frame with the body "abc" becomes 03 00 00 00 01 and then the three letters, 8 bytes
// in all.
void appendFrame(std::string &out, FrameKind kind, std::string_view body) {
	const uint32_t size = static_cast<uint32_t>(body.size());
	for (int shift = 0; shift < 32; shift += 8)
		out += static_cast<char>(static_cast<uint8_t>(size >> shift));
	out += static_cast<char>(kind);
	out += body;
}

void FrameReader::append(const char *bytes, size_t size) {
	if (size == 0)
		return;
	std::memcpy(space(size), bytes, size);
	commit(size);
}

char *FrameReader::space(size_t size) {
	// Drop what was consumed once it outweighs what is left.
	if (_start > 0 && _start >= _end - _start) {
		// With 100 bytes taken and 30 left, the 30 move to the front. No move copies more than was
		// consumed since the last, so copying stays in proportion to the stream.
		std::memmove(_bytes.data(), _bytes.data() + _start, _end - _start);
		_end -= _start;
		_start = 0;
	}
	// The string's size is the room there is, while _end marks where the data stops; it only
	// grows, so later reads reuse the room.
	if (_bytes.size() - _end < size)
		_bytes.resize(_end + size);
	return _bytes.data() + _end;
}

// The size must not exceed what the preceding space call asked for, as nothing checks it here.
// Room not committed is handed out again by the next space.
void FrameReader::commit(size_t size) {
	_end += size;
}

// Nothing is consumed unless a whole frame is returned, so after kIncomplete the caller adds bytes
// and asks again. After kMalformed the position stays too, and later calls give the same answer.
FrameReader::Result FrameReader::next(FrameKind &kind, std::string_view &body) {
	if (_end - _start < kFrameHeaderSize)
		return kIncomplete;
	Reader in(std::string_view(_bytes.data() + _start, kFrameHeaderSize));
	uint32_t size = in.u32();
	uint8_t kindByte = in.byte();
	// Tested before waiting for the body, so an oversized length is refused at once instead of
	// being buffered for.
	if (size > kMaxFrameBody || kindByte < static_cast<uint8_t>(FrameKind::kExamine) ||
	    kindByte > static_cast<uint8_t>(FrameKind::kDigests))
		return kMalformed;
	if (_end - _start - kFrameHeaderSize < size)
		return kIncomplete;
	kind = static_cast<FrameKind>(kindByte);
	body = std::string_view(_bytes.data() + _start + kFrameHeaderSize, size);
	// Only the position moves; the bytes stay in place because body still points at them.
	_start += kFrameHeaderSize + size;
	return kFrame;
}

FrameReader::Result FrameReader::next(Frame &frame) {
	std::string_view body;
	Result result = next(frame.kind, body);
	// The copy lets the frame outlive later appends. Without a whole frame, both its kind and body
	// keep their earlier values.
	if (result == kFrame)
		frame.body.assign(body);
	return result;
}

// The names "a" and "bc" take 15 bytes: 4 for the count, 5 for the first and 6 for the second.
std::string encodeNames(const std::vector<std::string> &names) {
	Writer out;
	out.count(names.size());
	for (const std::string &name : names)
		out.text(name);
	return out.bytes();
}

bool decodeNames(std::string_view body, std::vector<std::string> &names) {
	Reader in(body);
	names.clear();
	for (size_t count = in.count(kTextSize); count > 0 && in.ok(); --count)
		names.push_back(in.text());
	return in.ok() && in.atEnd();
}

std::string encodeReport(const DirectoryReport &report) {
	Writer out;
	out.count(report.games.size());
	for (const DetectedGame &game : report.games)
		writeGame(out, game);
	out.count(report.warnings.size());
	for (const std::string &warning : report.warnings)
		out.text(warning);
	out.count(report.errors.size());
	for (const ModuleError &error : report.errors) {
		out.text(error.engineId);
		out.text(error.message);
	}
	return out.bytes();
}

bool decodeReport(const std::string &body, DirectoryReport &report) {
	Reader in(body);
	report.games.clear();
	report.warnings.clear();
	report.errors.clear();
	// The smallest game record: seven empty texts, five one-byte fields, two
	// 32-bit numbers and two counts.
	const size_t smallestGame = 7 * kTextSize + 5 + 2 * 4 + 2 * 4;
	// Read in place: a game record holds hash maps, which are costly to copy.
	report.games.resize(static_cast<uint32_t>(in.count(smallestGame)));
	// The smallest record is 49 bytes, so 490 bytes left allow at most ten games. A refused count
	// leaves no games, the loop is skipped and the final check fails.
	for (DetectedGame &game : report.games) {
		if (!readGame(in, game))
			return false;
	}
	for (size_t warnings = in.count(kTextSize); warnings > 0 && in.ok(); --warnings)
		report.warnings.push_back(in.text());
	for (size_t errors = in.count(2 * kTextSize); errors > 0 && in.ok(); --errors) {
		ModuleError error;
		error.engineId = in.text();
		error.message = in.text();
		report.errors.push_back(error);
	}
	return in.ok() && in.atEnd();
}

std::string encodeOutcome(const DirectoryOutcome &outcome) {
	Writer out;
	out.flag(outcome.examined);
	out.flag(outcome.reported);
	out.flag(outcome.rendered.unreadable);
	out.u32(outcome.rendered.games);
	out.u32(outcome.rendered.errors);
	out.text(outcome.rendered.record);
	out.text(outcome.rendered.aside);
	return out.bytes();
}

// After a failed read the remaining fields become false, 0 or empty rather than the struct's
// defaults, so the outcome is only to be used when this returns true.
bool decodeOutcome(std::string_view body, DirectoryOutcome &outcome) {
	Reader in(body);
	outcome.examined = in.flag();
	outcome.reported = in.flag();
	outcome.rendered.unreadable = in.flag();
	outcome.rendered.games = in.u32();
	outcome.rendered.errors = in.u32();
	outcome.rendered.record = in.text();
	outcome.rendered.aside = in.text();
	return in.ok() && in.atEnd();
}

std::string encodeKeptResult(const KeptResult &result) {
	Writer out;
	out.text(result.report);
	out.text(result.subdirectories);
	out.text(result.dependencies);
	out.text(result.digests);
	out.i64(result.examinedAtNs);
	return out.bytes();
}

// Only the lengths of the four texts are checked here; what they contain passes through unread, so
// true does not mean that they decode in turn.
bool decodeKeptResult(std::string_view body, KeptResult &result) {
	Reader in(body);
	result.report = in.text();
	result.subdirectories = in.text();
	result.dependencies = in.text();
	result.digests = in.text();
	result.examinedAtNs = in.i64();
	return in.ok() && in.atEnd();
}

std::string encodeReuseAttempt(const ReuseAttempt &attempt) {
	Writer out;
	out.text(attempt.digests);
	out.i64(attempt.digestsAtNs);
	return out.bytes();
}

// Even with empty digests the body has 12 bytes, a 4-byte length and the 8-byte moment, so an
// empty body is refused.
bool decodeReuseAttempt(std::string_view body, ReuseAttempt &attempt) {
	Reader in(body);
	attempt.digests = in.text();
	attempt.digestsAtNs = in.i64();
	return in.ok() && in.atEnd();
}

} // namespace Scan
