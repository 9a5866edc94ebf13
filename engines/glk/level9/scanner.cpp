#include "engines/glk/level9/scanner.h"

#include "common/array.h"

#include <climits>
#include <vector>

namespace Glk {
namespace Level9 {

namespace {

// Zero-filled scratch memory.
template<class T>
using Scratch = std::vector<T>;

// Each byte outside the file reads as zero on its own, so a word at the
// last byte keeps its low half. The walks call this for nearly every byte
// of the file, hence the one comparison instead of a general reader.
uint8_t byteAt(const uint8_t *base, uint32_t size, long pos) {
	return pos >= 0 && pos < static_cast<long>(size) ? base[pos] : 0;
}

uint16_t wordAt(const uint8_t *base, uint32_t size, long pos) {
	return static_cast<uint16_t>(byteAt(base, size, pos) | (byteAt(base, size, pos + 1) << 8));
}

// chk[i] is the sum of the first i bytes, mod 256.
Scratch<uint8_t> runningChecksum(const uint8_t *file, uint32_t size) {
	Scratch<uint8_t> chk(size + 1u);
	uint8_t sum = 0;
	for (uint32_t i = 0; i < size; ++i) {
		sum = static_cast<uint8_t>(sum + file[i]);
		chk[i + 1] = sum;
	}
	return chk;
}

bool isMessageReference(uint16_t value) {
	return value >= 0x8000 && value <= 0x87FF;
}

// Header words are either references into the message area or offsets
// from the header that stay within the file.
bool headerWordsPlausible(const uint8_t *file, uint32_t size, long header, int firstOffset, int count) {
	for (int k = 0; k < count; ++k) {
		const uint16_t value = wordAt(file, size, header + firstOffset + 2 * k);
		if (value >= 0x8000 && value <= 0x8FFF) {
			if (value > 0x87FF)
				return false;
		} else if (header + value > static_cast<long>(size)) {
			return false;
		}
	}
	return true;
}

// First offset at or after `from`, and below size - 20, holding `pattern`; -1 for none.
long findPattern(const uint8_t *file, uint32_t size, long from, const uint8_t *pattern, int length) {
	for (long p = from; p < static_cast<long>(size) - 20; ++p) {
		int k = 0;
		while (k < length && byteAt(file, size, p + k) == pattern[k])
			++k;
		if (k == length)
			return p;
	}
	return -1;
}

// The walk of one call: follows gotos, subroutine calls and conditional
// jumps with an explicit stack, so hostile code cannot exhaust the native
// stack. Marks left in the image persist between walks unless cleared.
class CodeWalk {
public:
	CodeWalk(const uint8_t *base, uint8_t *image, uint32_t fileSize) : _base(base), _image(image), _fileSize(fileSize) {}

	// Walks longer than `bytes` are given up as failures.
	void limitCoverage(long bytes) { _limit = bytes; }
	void recordMarks() { _recording = true; }
	void clearMarks();

	bool walk(long pos, long acode, long &size, long &minPos, long &maxPos, bool rts, bool &jumpStopped, bool *driverCallFound);

private:
	struct Frame {
		long pos;    // where this walk began
		long p;      // the instruction being walked
		bool rts;    // the answer of a return
		bool tail;   // the pending jump is a goto: its walk answers for this one
	};

	// What an instruction run stopped at: the walk's end or a jump to walk.
	struct Stop {
		bool isCall;
		long end;
		bool answer;
		long target;
		bool targetRts;
	};

	bool enter(long target, bool rts, bool &answer);
	Stop run(Frame &frame);
	long afterText(long from);
	bool marked(long pos) const { return _image[pos] != 0; }

	const uint8_t *_base;
	uint8_t *_image;
	uint32_t _fileSize;
	long _limit = LONG_MAX;
	bool _recording = false;
	Common::Array<long> _marks;
	Scratch<uint32_t> _nextZero;

	// State of the walk under way.
	Common::Array<Frame> _stack;
	long _acode = 0;
	long _covered = 0;
	long *_minPos = nullptr;
	long *_maxPos = nullptr;
	bool *_jumpStopped = nullptr;
	bool *_driverCallFound = nullptr;
};

void CodeWalk::clearMarks() {
	for (long pos : _marks)
		_image[pos] = 0;
	_marks.clear();
}

// Starts a walk at `target` unless its answer is already known.
bool CodeWalk::enter(long target, bool rts, bool &answer) {
	*_jumpStopped = false;
	if (target < 0 || target >= static_cast<long>(_fileSize)) {
		answer = false;
		return false;
	}
	if (target < *_minPos)
		*_minPos = target;
	if (marked(target)) {
		answer = true;
		return false;
	}
	_stack.push_back(Frame{ target, target, rts, false });
	return true;
}

// Position after the zero byte ending the text at `from`; a text running
// to the end of the file ends just after it.
long CodeWalk::afterText(long from) {
	if (from >= static_cast<long>(_fileSize))
		return from + 1;
	if (_nextZero.empty()) {
		_nextZero.resize(_fileSize);
		uint32_t next = _fileSize;
		for (uint32_t i = _fileSize; i-- > 0;) {
			if (_base[i] == 0)
				next = i;
			_nextZero[i] = next;
		}
	}
	return static_cast<long>(_nextZero[from]) + 1;
}

CodeWalk::Stop CodeWalk::run(Frame &frame) {
	const long fileSize = _fileSize;
	long p = frame.p;
	auto end = [&](long at, bool answer) {
		_covered += at - p;
		return Stop{ false, at, answer, 0, false };
	};
	// Remembers where to resume and asks for the walk of `target`.
	auto call = [&](long resume, long target, bool targetRts, bool tail) {
		_covered += resume - p;
		frame.p = resume;
		frame.tail = tail;
		return Stop{ true, resume, false, target, targetRts };
	};

	for (;;) {
		_image[p] = 2;
		if (_recording)
			_marks.push_back(p);
		if (p + 1 > *_maxPos)
			*_maxPos = p + 1;
		const uint8_t c = _base[p];
		long next = p;
		if (c & 0x80) {
			if ((c & 0x1F) > 10)
				return end(p + 3, false);
			next = p + 3;
		} else {
			switch (c & 0x1F) {
			case 0: {
				long q = p + 1;
				const long target = Scanner::scangetaddr(c, _base, _fileSize, q, _acode);
				return call(q, target, true, true);
			}
			case 1: {
				long q = p + 1;
				const long target = Scanner::scangetaddr(c, _base, _fileSize, q, _acode);
				return call(q, target, true, false);
			}
			case 2:
				return end(p + 1, frame.rts);
			case 3: case 4: case 21: case 22:
				next = p + 2;
				break;
			case 5:
				next = p + 1;
				Scanner::scangetcon(c, next);
				break;
			case 6: {
				const uint8_t d = byteAt(_base, _fileSize, p + 1);
				if (d == 0xFA) {
					next = afterText(p + 2);
				} else if (d == 0 || d > 6) {
					return end(p + 2, false);
				} else if (d == 2) {
					next = p + 3;
				} else {
					next = p + 2;
					if (d == 1 && _driverCallFound && Scanner::CheckCallDriverV4(_base, _fileSize, next))
						*_driverCallFound = true;
				}
				break;
			}
			case 7: case 15:
				next = p + 5;
				break;
			case 8:
				next = p + 1;
				Scanner::scangetcon(c, next);
				next += 1;
				break;
			case 9: case 10: case 11:
				next = p + 3;
				break;
			case 12: case 13: case 29: case 30: case 31:
				return end(p + 1, false);
			case 14:
				*_jumpStopped = true;
				return end(p + 1, true);
			case 16: case 17: case 18: case 19: {
				long q = p + 3;
				const long target = Scanner::scangetaddr(c, _base, _fileSize, q, _acode);
				return call(q, target, frame.rts, false);
			}
			case 20:
				next = byteAt(_base, _fileSize, p + 1) ? p + 3 : p + 2;
				break;
			case 23:
				next = p + 7;
				break;
			case 24: case 25: case 26: case 27: {
				long q = p + 2;
				Scanner::scangetcon(c, q);
				const long target = Scanner::scangetaddr(c, _base, _fileSize, q, _acode);
				return call(q, target, frame.rts, false);
			}
			case 28:
				next = p + 1;
				break;
			}
		}
		_covered += next - p;
		p = next;
		if (p >= fileSize || marked(p))
			return end(p, true);
		if (_covered > _limit)
			return end(p, false);
	}
}

bool CodeWalk::walk(long pos, long acode, long &size, long &minPos, long &maxPos, bool rts, bool &jumpStopped, bool *driverCallFound) {
	_acode = acode;
	_covered = 0;
	_minPos = &minPos;
	_maxPos = &maxPos;
	_jumpStopped = &jumpStopped;
	_driverCallFound = driverCallFound;
	_stack.clear();

	bool answer = false;
	if (!enter(pos, rts, answer))
		return answer;
	for (;;) {
		Stop stop = run(_stack.back());
		if (stop.isCall) {
			if (_covered > _limit)
				return false;
			if (enter(stop.target, stop.targetRts, answer))
				continue;
		} else {
			if (_covered > _limit)
				return false;
			size += stop.end - _stack.back().pos;
			answer = stop.answer;
			_stack.pop_back();
		}
		// Hand the answer of a finished walk to the walks that wait for it.
		while (!_stack.empty()) {
			Frame &waiting = _stack.back();
			if (waiting.tail || !answer) {
				size += waiting.p - waiting.pos;
				_stack.pop_back();
				continue;
			}
			if (waiting.p >= static_cast<long>(_fileSize) || marked(waiting.p)) {
				size += waiting.p - waiting.pos;
				answer = true;
				_stack.pop_back();
				continue;
			}
			break;
		}
		if (_stack.empty())
			return answer;
	}
}

} // namespace

long Scanner::scanner(const uint8_t *startFile, uint32_t size, const uint8_t **dictData, const uint8_t **aCodePtr) {
	_dictionaryOut = dictData;
	_codeOut = aCodePtr;
	_v1GameIndex = -1;
	_detectedVersion = kLevel9V1;

	long offset = scan(startFile, size);
	if (offset >= 0)
		return offset;
	offset = ScanV2(startFile, size);
	if (offset >= 0) {
		_detectedVersion = kLevel9V2;
		return offset;
	}
	_detectedVersion = kLevel9V1;
	return ScanV1(startFile, size);
}

long Scanner::scan(const uint8_t *startFile, uint32_t size) {
	if (size <= 32)
		return -1;
	const Scratch<uint8_t> chk = runningChecksum(startFile, size);
	Scratch<uint8_t> image(size);
	CodeWalk walk(startFile, image.data(), size);
	const long fileSize = size;

	long best = -1;
	long bestSize = 0;
	for (long i = 0; i < fileSize - 33; ++i) {
		auto w = [&](int k) { return static_cast<long>(wordAt(startFile, size, i + k)); };
		const long n = w(0) + 1;
		if (n <= 0x2000 || i + n > fileSize || chk[i + n] != chk[i])
			continue;
		if (!w(2) || !w(4) || !w(10) || !w(12))
			continue;
		if (i + w(2) + w(4) > fileSize || i + w(10) + 4 * w(12) > fileSize)
			continue;
		if (!headerWordsPlausible(startFile, size, i, 18, 11) || i + w(40) > fileSize || !isMessageReference(w(38)))
			continue;

		const long entry = i + w(40);
		long covered = 0, minPos = entry, maxPos = entry;
		bool jumpStopped = false, version4 = false;
		if (walk.walk(entry, entry, covered, minPos, maxPos, false, jumpStopped, &version4) && covered > 100 && covered > bestSize) {
			best = i;
			bestSize = covered;
			_detectedVersion = version4 ? kLevel9V4 : kLevel9V3;
		}
	}
	return best;
}

long Scanner::ScanV2(const uint8_t *startFile, uint32_t size) {
	if (size <= 27)
		return -1;
	const Scratch<uint8_t> chk = runningChecksum(startFile, size);
	Scratch<uint8_t> image(size);
	CodeWalk walk(startFile, image.data(), size);
	const long fileSize = size;

	long best = -1;
	long bestSize = 0;
	for (long i = 0; i < fileSize - 28; ++i) {
		auto w = [&](int k) { return static_cast<long>(wordAt(startFile, size, i + k)); };
		const long n = w(28) + 1;
		if (i + n > fileSize || i >= fileSize - 32)
			continue;
		if (static_cast<uint8_t>(chk[i + n] - chk[i + 32]) != startFile[i + 30])
			continue;
		if (!headerWordsPlausible(startFile, size, i, 0, 13) || i + w(26) > fileSize || !isMessageReference(w(24)))
			continue;

		const long entry = i + w(26);
		long covered = 0, minPos = entry, maxPos = entry;
		bool jumpStopped = false;
		if (walk.walk(entry, entry, covered, minPos, maxPos, false, jumpStopped, nullptr) && covered > 100 && covered > bestSize) {
			best = i;
			bestSize = covered;
		}
	}
	return best;
}

namespace {

// Version 1 code begins with a goto; of the gotos whose walk covers 101 to
// 9999 bytes the one covering most wins. Each candidate is walked on a clean
// image. Answers the winner's offset, or -1.
long findVersion1Code(const uint8_t *file, uint32_t size) {
	const long maxCovered = 9999;
	Scratch<uint8_t> image(size);
	CodeWalk walk(file, image.data(), size);
	walk.recordMarks();
	walk.limitCoverage(maxCovered);

	long best = -1;
	long bestSize = 0;
	for (long i = 0; i < static_cast<long>(size); ++i) {
		const uint8_t first = file[i];
		const uint8_t second = byteAt(file, size, i + 1);
		if (!((first == 0 && second == 6) || (first == 0x20 && second == 4)))
			continue;
		long covered = 0, minPos = i, maxPos = i;
		bool jumpStopped = false;
		if (walk.walk(i, i, covered, minPos, maxPos, false, jumpStopped, nullptr) && covered > bestSize && covered > 100 && covered <= maxCovered) {
			best = i;
			bestSize = covered;
		}
		walk.clearMarks();
	}
	return best;
}

const uint8_t *pointerInFile(const uint8_t *file, uint32_t size, long offset) {
	return offset >= 0 && offset < static_cast<long>(size) ? file + offset : nullptr;
}

} // namespace

long Scanner::ScanV1(const uint8_t *startFile, uint32_t size) {
	if (size <= 19)
		return -1;
	// Without a place for the code position the walks cannot change the answer.
	const long best = _codeOut ? findVersion1Code(startFile, size) : -1;

	_v1GameIndex = -1;
	if (_dictionaryOut) {
		static const uint8_t kAttack[] = { 0x41, 0x54, 0x54, 0x41, 0x43, 0xCB };
		static const uint8_t kBunch[] = { 0x42, 0x55, 0x4E, 0x43, 0xC8 };
		long p = findPattern(startFile, size, 0, kAttack, sizeof(kAttack));
		const uint8_t key1 = p >= 0 ? byteAt(startFile, size, p + sizeof(kAttack)) : 0xFF;
		if (p < 0)
			p = 0;
		const long bunch = findPattern(startFile, size, p, kBunch, sizeof(kBunch));
		const uint8_t key2 = bunch >= 0 ? byteAt(startFile, size, bunch + sizeof(kBunch)) : 0xFF;
		if (key1 != 0xFF || key2 != 0xFF) {
			for (int row = 0; row < kLevel9V1GameCount; ++row) {
				if (V1_GAME_INFO[row].dictionaryByte1 == key1 && V1_GAME_INFO[row].dictionaryByte2 == key2) {
					_v1GameIndex = row;
					*_dictionaryOut = pointerInFile(startFile, size, p - V1_GAME_INFO[row].dictionaryOffset);
				}
			}
		}
	}

	if (best <= 0 || !_codeOut)
		return -1;
	*_codeOut = startFile + best;
	return 0;
}

bool Scanner::ValidateSequence(const uint8_t *base, uint8_t *image, long pos, long acode, long &size, uint32_t fileSize,
                               long &minPos, long &maxPos, bool rts, bool &jumpStopped, bool *driverCallFound) {
	CodeWalk walk(base, image, fileSize);
	return walk.walk(pos, acode, size, minPos, maxPos, rts, jumpStopped, driverCallFound);
}

bool Scanner::CheckCallDriverV4(const uint8_t *base, uint32_t fileSize, long pos) {
	for (long x = pos - 3; x >= pos - 6; x -= 3) {
		if (x < 0 || byteAt(base, fileSize, x) != 0x89 || byteAt(base, fileSize, x + 1) != 0)
			continue;
		const uint8_t value = byteAt(base, fileSize, x + 2);
		for (long y = x - 3; y >= x - 6; y -= 3) {
			if (y >= 0 && byteAt(base, fileSize, y) == 0x48 && byteAt(base, fileSize, y + 2) == value) {
				const uint8_t kind = byteAt(base, fileSize, y + 1);
				return kind == 0x0E || kind == 0x20 || kind == 0x22;
			}
		}
	}
	return false;
}

long Scanner::scangetaddr(int code, const uint8_t *base, uint32_t fileSize, long &pos, long acode) {
	if (code & 0x20) {
		const long target = pos + static_cast<int8_t>(byteAt(base, fileSize, pos));
		pos += 1;
		return target;
	}
	return acode + scanmovewa5d0(base, fileSize, pos);
}

void Scanner::scangetcon(int code, long &pos) {
	pos += (code & 0x40) ? 1 : 2;
}

uint16_t Scanner::scanmovewa5d0(const uint8_t *base, uint32_t fileSize, long &pos) {
	const uint16_t value = wordAt(base, fileSize, pos);
	pos += 2;
	return value;
}

const Level9V1GameInfo *Scanner::v1Game() const {
	return _v1GameIndex >= 0 ? &V1_GAME_INFO[_v1GameIndex] : nullptr;
}

} // namespace Level9
} // namespace Glk
