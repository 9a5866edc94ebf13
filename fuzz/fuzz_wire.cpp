// The worker messages: the input's bytes as a stream of frames, cut by
// FrameReader from pieces of sizes the input chooses, and as the body of
// every kind of message; and messages built from the input, encoded.
//
// Input: a byte that chooses the pieces' sizes, then the bytes. Read from
// the front, the same input also builds a report of up to 23 games with
// short texts, a list of names and an outcome.
//
// Properties: each message built encodes to a body that decodes to it. The
// frames taken out are the same whatever the pieces, and written again they
// give back the bytes they came from; a stream whose next header is broken
// stays broken. Every decoder either refuses a body or decodes it, and what
// decodes encodes again to a body that decodes to the same message. Names
// and outcomes encode to the very bytes they came from; a report does too,
// except that a game's matched files come in the order of their map, and a
// file name or extra entry the body gives twice (ignoring case) is one entry
// of the decoded game.

#include "fuzz/fuzz_support.h"
#include "scan/wire.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace FuzzSupport;
using Scan::DirectoryOutcome;
using Scan::DirectoryReport;
using Scan::Frame;
using Scan::FrameKind;
using Scan::FrameReader;

namespace {

void require(bool property) {
	if (!property)
		std::abort();
}

struct Cut {
	std::vector<Frame> frames;
	size_t consumed = 0;
	bool malformed = false;
};

// The frames of `bytes`, given to the reader in pieces of 1 to 16 bytes
// (sizes from `choice`), or whole when `choice` is zero.
Cut cutFrames(std::string_view bytes, uint8_t choice) {
	Cut cut;
	FrameReader reader;
	size_t given = 0;
	uint32_t state = choice;
	bool copyOut = false;
	for (;;) {
		Frame frame;
		FrameReader::Result result;
		if (copyOut) {
			result = reader.next(frame);
		} else {
			std::string_view body;
			result = reader.next(frame.kind, body);
			if (result == FrameReader::kFrame)
				frame.body.assign(body);
		}
		copyOut = !copyOut;
		if (result == FrameReader::kFrame) {
			cut.consumed += Scan::kFrameHeaderSize + frame.body.size();
			cut.frames.push_back(std::move(frame));
			continue;
		}
		if (result == FrameReader::kMalformed) {
			// A broken header is not stepped over.
			require(reader.next(frame) == FrameReader::kMalformed);
			cut.malformed = true;
			return cut;
		}
		if (given == bytes.size())
			return cut;
		state = state * 1103515245u + 12345u;
		size_t piece = choice ? 1 + (state >> 16) % 16 : bytes.size();
		piece = std::min(piece, bytes.size() - given);
		// Both ways of handing bytes in: copied, and read into place.
		if (state & 0x100) {
			reader.append(bytes.data() + given, piece);
		} else {
			std::memcpy(reader.space(piece), bytes.data() + given, piece);
			reader.commit(piece);
		}
		given += piece;
	}
}

void checkFrames(std::string_view bytes, uint8_t choice) {
	const Cut whole = cutFrames(bytes, 0);
	const Cut pieces = cutFrames(bytes, choice | 1);
	require(whole.consumed == pieces.consumed && whole.malformed == pieces.malformed);
	require(whole.frames.size() == pieces.frames.size());
	std::string again;
	for (size_t i = 0; i < whole.frames.size(); ++i) {
		require(whole.frames[i].kind == pieces.frames[i].kind && whole.frames[i].body == pieces.frames[i].body);
		Scan::appendFrame(again, whole.frames[i].kind, whole.frames[i].body);
	}
	require(again == bytes.substr(0, whole.consumed));
	// What is left is a frame yet to come whole, or a broken header.
	const std::string_view rest = bytes.substr(whole.consumed);
	if (!whole.malformed && rest.size() >= Scan::kFrameHeaderSize) {
		const uint32_t size = uint32_t(uint8_t(rest[0])) | uint32_t(uint8_t(rest[1])) << 8 |
		                      uint32_t(uint8_t(rest[2])) << 16 | uint32_t(uint8_t(rest[3])) << 24;
		require(rest.size() - Scan::kFrameHeaderSize < size);
	}
}

bool sameFiles(const FilePropertiesMap &a, const FilePropertiesMap &b) {
	if (a.size() != b.size())
		return false;
	for (const auto &file : a) {
		auto other = b.find(file._key);
		if (other == b.end() || other->_key != file._key || other->_value.size != file._value.size ||
		    other->_value.md5 != file._value.md5 || other->_value.md5Bytes != file._value.md5Bytes)
			return false;
	}
	return true;
}

bool sameGame(const DetectedGame &a, const DetectedGame &b) {
	if (a.engineId != b.engineId || a.gameId != b.gameId || a.description != b.description || a.extra != b.extra ||
	    a.language != b.language || a.platform != b.platform || a.guiOptions != b.guiOptions ||
	    a.preferredTarget != b.preferredTarget || a.gameSupportLevel != b.gameSupportLevel ||
	    a.unsupported != b.unsupported || a.hasUnknownFiles != b.hasUnknownFiles || a.canBeAdded != b.canBeAdded ||
	    a.matchKind != b.matchKind || a.rowsFile != b.rowsFile || !sameFiles(a.matchedFiles, b.matchedFiles) ||
	    a.extraEntryKeys.size() != b.extraEntryKeys.size())
		return false;
	for (size_t i = 0; i < a.extraEntryKeys.size(); ++i) {
		const Common::String &key = a.extraEntryKeys[i];
		if (key != b.extraEntryKeys[i] || a.extraEntries.getVal(key) != b.extraEntries.getVal(key))
			return false;
	}
	return true;
}

bool sameReport(const DirectoryReport &a, const DirectoryReport &b) {
	if (a.games.size() != b.games.size() || a.warnings != b.warnings || a.errors.size() != b.errors.size())
		return false;
	for (size_t i = 0; i < a.games.size(); ++i)
		if (!sameGame(a.games[i], b.games[i]))
			return false;
	for (size_t i = 0; i < a.errors.size(); ++i)
		if (a.errors[i].engineId != b.errors[i].engineId || a.errors[i].message != b.errors[i].message)
			return false;
	return true;
}

void checkNames(std::string_view body) {
	std::vector<std::string> names;
	if (!Scan::decodeNames(body, names))
		return;
	require(Scan::encodeNames(names) == body);
}

void checkOutcome(std::string_view body) {
	DirectoryOutcome outcome;
	if (!Scan::decodeOutcome(body, outcome))
		return;
	require(Scan::encodeOutcome(outcome) == body);
}

void checkReport(std::string_view body) {
	DirectoryReport report;
	if (!Scan::decodeReport(std::string(body), report))
		return;
	const std::string again = Scan::encodeReport(report);
	DirectoryReport decoded;
	require(Scan::decodeReport(again, decoded) && sameReport(report, decoded));
	// Only entries given twice make the body shorter; with at most one
	// matched file per game, nothing else can differ.
	require(again.size() <= body.size());
	bool oneFileEach = true;
	for (const DetectedGame &game : report.games)
		oneFileEach = oneFileEach && game.matchedFiles.size() <= 1;
	if (again.size() == body.size() && oneFileEach)
		require(again == body);
}

// A message of each kind built from the input (small texts, so that many
// games fit): encoded, it decodes to itself.
DirectoryReport reportFrom(Cursor &cursor) {
	DirectoryReport report;
	report.games.resize(cursor.byte() % 24);
	for (DetectedGame &game : report.games) {
		const uint8_t fields = cursor.byte();
		if (fields & 1) {
			game.engineId = cursor.text(8);
			game.gameId = cursor.text(8);
			game.description = cursor.text(8);
		}
		game.language = static_cast<int32_t>(cursor.u32());
		game.gameSupportLevel = static_cast<GameSupportLevel>(cursor.byte() % (kUnsupportedGame + 1));
		game.unsupported = fields & 2;
		game.canBeAdded = fields & 4;
		game.matchKind = static_cast<MatchKind>(cursor.byte() % (static_cast<uint8_t>(MatchKind::kRowsFile) + 1));
		if (fields & 8) {
			FileProperties file;
			file.size = static_cast<int64_t>(cursor.u32()) - 1;
			file.md5 = cursor.text(32);
			game.matchedFiles[Common::String(cursor.text(8))] = file;
		}
		if (fields & 16)
			game.addExtraEntry(Common::String(cursor.text(8)), Common::String(cursor.text(8)));
	}
	for (size_t warnings = cursor.byte() % 4; warnings > 0; --warnings)
		report.warnings.push_back(cursor.text(16));
	for (size_t errors = cursor.byte() % 4; errors > 0; --errors)
		report.errors.push_back({cursor.text(8), cursor.text(16)});
	return report;
}

void checkEncoded(const uint8_t *data, size_t size) {
	Cursor cursor(data, size);
	const DirectoryReport report = reportFrom(cursor);
	DirectoryReport decoded;
	require(Scan::decodeReport(Scan::encodeReport(report), decoded) && sameReport(report, decoded));

	std::vector<std::string> names;
	for (size_t count = cursor.byte() % 8; count > 0; --count)
		names.push_back(cursor.text(16));
	std::vector<std::string> namesDecoded;
	require(Scan::decodeNames(Scan::encodeNames(names), namesDecoded) && namesDecoded == names);

	DirectoryOutcome outcome;
	const uint8_t flags = cursor.byte();
	outcome.examined = flags & 1;
	outcome.reported = flags & 2;
	outcome.rendered.unreadable = flags & 4;
	outcome.rendered.games = cursor.u32();
	outcome.rendered.errors = cursor.u32();
	outcome.rendered.record = cursor.text(64);
	outcome.rendered.aside = cursor.text(16);
	DirectoryOutcome outcomeDecoded;
	require(Scan::decodeOutcome(Scan::encodeOutcome(outcome), outcomeDecoded));
	require(outcomeDecoded.examined == outcome.examined && outcomeDecoded.reported == outcome.reported &&
	        outcomeDecoded.rendered.unreadable == outcome.rendered.unreadable &&
	        outcomeDecoded.rendered.games == outcome.rendered.games &&
	        outcomeDecoded.rendered.errors == outcome.rendered.errors &&
	        outcomeDecoded.rendered.record == outcome.rendered.record &&
	        outcomeDecoded.rendered.aside == outcome.rendered.aside);
}

void checkBody(std::string_view body) {
	checkNames(body);
	checkOutcome(body);
	checkReport(body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	const uint8_t choice = cursor.byte();
	const std::string_view bytes(reinterpret_cast<const char *>(cursor.restData()), cursor.restSize());
	checkEncoded(data, size);
	checkBody(bytes);
	checkFrames(bytes, choice);
	for (const Frame &frame : cutFrames(bytes, 0).frames)
		checkBody(frame.body);
	return 0;
}
