#ifndef SCAN_WIRE_H
#define SCAN_WIRE_H

// The messages between the scan and its worker processes.
//
// A frame is a 32-bit little-endian body length, one kind byte, then the
// body. Inside a body, numbers are little-endian and every text is a 32-bit
// length followed by its bytes, so file names that are not valid UTF-8 cross
// unchanged. Decoding never reads past the bytes it was given: a length or
// count that does not fit in what is left makes the message malformed.

#include "scan/rendered.h"
#include "scan/result-store.h"
#include "scan/scan.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Scan {

enum class FrameKind : uint8_t {
	kExamine = 1,        // scan -> worker: the absolute path of a directory
	kSubdirectories = 2, // worker -> scan: names to descend into, in order; none when not sent
	kOutcome = 3,        // worker -> scan: the directory's outcome, its path left out
	kWalk = 4,           // scan -> worker: the absolute path of a directory only to list, for
	                     // another shard's walk: kSubdirectories, then an outcome that
	                     // says not examined, not reported
	kKeep = 5,           // worker -> scan, before kOutcome: what the result cache keeps of the
	                     // directory (result-cache.h's encodeKeptResult); not sent when
	                     // nothing may be kept
	kDigests = 6         // scan -> worker: the digests kept from the last examination of the
	                     // directory of the next kExamine (encodeNames of the digests and
	                     // the moment that examination began)
};

struct Frame {
	FrameKind kind = FrameKind::kExamine;
	std::string body;
};

// A body larger than this is taken as a broken stream.
const size_t kMaxFrameBody = size_t(256) << 20;
const size_t kFrameHeaderSize = 5;

std::string frameBytes(FrameKind kind, std::string_view body);
// The same frame, appended to `out`.
void appendFrame(std::string &out, FrameKind kind, std::string_view body);

// Cuts a byte stream that arrives in pieces into frames.
class FrameReader {
public:
	enum Result { kFrame, kIncomplete, kMalformed };

	void append(const char *bytes, size_t size);
	// Room for `size` more bytes, to read into directly; commit says how
	// many arrived.
	char *space(size_t size);
	void commit(size_t size);

	// The next whole frame, if one has arrived.
	Result next(Frame &frame);
	// The same without a copy: `body` lies in the reader's bytes, valid
	// until the next append or space.
	Result next(FrameKind &kind, std::string_view &body);

private:
	std::string _bytes;
	// What has arrived and is not yet taken: [_start, _end).
	size_t _start = 0;
	size_t _end = 0;
};

std::string encodeNames(const std::vector<std::string> &names);
bool decodeNames(std::string_view body, std::vector<std::string> &names);

// Games, warnings and errors; the receiver knows the path.
std::string encodeReport(const DirectoryReport &report);
bool decodeReport(const std::string &body, DirectoryReport &report);

// What became of a directory a worker was given.
struct DirectoryOutcome {
	// False only for a path given that names no directory.
	bool examined = true;
	// Whether the scan hands the directory on (a recursive one leaves out
	// those with nothing to say); `rendered` holds only counts otherwise.
	bool reported = false;
	RenderedDirectory rendered;
};

std::string encodeOutcome(const DirectoryOutcome &outcome);
bool decodeOutcome(std::string_view body, DirectoryOutcome &outcome);

// What the result cache keeps of a directory (kKeep), and the digests a
// failed reuse leaves for its examination (kDigests).
std::string encodeKeptResult(const KeptResult &result);
bool decodeKeptResult(std::string_view body, KeptResult &result);
std::string encodeReuseAttempt(const ReuseAttempt &attempt);
bool decodeReuseAttempt(std::string_view body, ReuseAttempt &attempt);

} // namespace Scan

#endif
