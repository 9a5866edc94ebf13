#ifndef ENGINES_GLK_ADVSYS_GAME_H
#define ENGINES_GLK_ADVSYS_GAME_H

// AdvSys game files.
//
// A game is one file: a 62-byte header, a data area (found at a 512-byte
// block the header names) and 512-byte message blocks. Header and data area
// are stored transformed (each byte s stands for 225 - s), message blocks
// differently (s stands for s + 30). 16-bit values are little-endian.
//
// The data area holds counted tables (words, objects, actions, variables:
// the first 16-bit entry is the count, entries 1 to count follow) and the
// data space that the tables' offsets and the links of lists refer to. A
// list is a chain of (value, next) pairs ended by a next of 0.
//
// Header::init is the test detection applies; Game reads the rest. Game
// never reads or writes outside its data area: an offset read from the file
// that points outside it reads as 0 and is never written, and every walk
// along a chain or a class hierarchy is bounded, so cycles end, and a
// search over all actions or up a hierarchy walks, in all, no more list
// nodes than the data area has bytes. Tables
// outside the data area make Game::init answer false. Object, action and
// variable numbers outside their tables, a version other than 101 or 102
// and an unreadable message block are fatal errors.

#include "common/array.h"
#include "common/str.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Common {
class ReadStream;
class SeekableReadStream;
class WriteStream;
}

namespace Glk {
namespace AdvSys {

class Decrypter {
public:
	// Undoes the transform of the header and the data area, in place.
	static void decrypt(uint8_t *data, size_t length);
};

class Header {
public:
	enum { kHeaderSize = 62 };

	// Reads the header at the stream's position; true when it carries the
	// signature ADVSYS, whatever its version.
	bool init(Common::SeekableReadStream &stream);

	bool valid = false;
	uint16_t size = 0;     // length of the data area
	uint16_t version = 0;
	Common::String name;   // at most 18 characters
	uint16_t wordTableStart = 0;
	uint16_t wordTypeTableStart = 0;
	uint16_t objectTableStart = 0;
	uint16_t actionTableStart = 0;
	uint16_t variableTableStart = 0;
	uint16_t dataSpaceStart = 0;
	uint16_t codeSpaceStart = 0;
	uint16_t dataBlock = 0;      // file position of the data area, in blocks
	uint16_t messageBlock = 0;   // file position of message block 0, in blocks
	uint16_t saveAreaStart = 0;
	uint16_t saveAreaLength = 0;
};

class Game {
public:
	enum { kBlockSize = 512, kMessageCacheSize = 8, kObjectCountVariable = 6 };

	Game();
	~Game();
	Game(const Game &) = delete;
	Game &operator=(const Game &) = delete;

	// Loads header and data area; on failure the game stays as it was. The
	// stream is kept (not owned) for the message blocks and `restart`, so it
	// must outlive the game.
	bool init(Common::SeekableReadStream *stream);

	const Header &header() const { return _header; }
	int getWordCount() const { return _wordCount; }
	int getObjectCount() const { return _objectCount; }
	int getActionCount() const { return _actionCount; }
	int getVariableCount() const { return _variableCount; }

	// The number (1 to count) of the first word whose text equals the
	// first six characters of `word`; 0 when none does.
	int findWord(const Common::String &word) const;

	// Data-space offsets of an object and of an action.
	int getObjectLocation(int obj) const;
	int getActionLocation(int action) const;

	int getVariable(int variableNum) const;
	void setVariable(int variableNum, int value);

	// The data-area position of the property's value in the object itself
	// (classes not searched), or -1.
	int findProperty(int obj, int prop) const;
	// The value from the object or its nearest class holding the property;
	// 0 when none does.
	int getObjectProperty(int obj, int prop) const;
	// Writes where getObjectProperty reads; answers the value, or 0 when no
	// object of the hierarchy holds the property.
	int setObjectProperty(int obj, int prop, int value);

	// Whether the chain starting at the data-space offset `link` holds `word`.
	bool inList(int link, int word) const;
	bool hasNoun(int obj, int word) const;
	bool hasAdjective(int obj, int word) const;

	// Whether one of the action's verb phrases is exactly `words`.
	bool hasVerb(int action, const Common::Array<int> &words) const;
	// The first action (1 to count) with such a phrase, or 0.
	int checkVerb(const Common::Array<int> &words) const;
	// The first action taking `noun` as direct object (any, for noun 0), with
	// such a phrase, whose flag byte agrees with `flag` on every bit outside
	// its mask byte; 0 when none does.
	int findAction(const Common::Array<int> &words, int noun, int flag) const;

	// The text of a message, up to its terminating 0.
	Common::String readString(int msg);
	// The next byte of the current message, moving on to the next block
	// at the end of one.
	uint8_t readMsgChar();

	// Reloads the saved state from the game file and asks for a restart.
	void restart();
	// Answers and clears the restart request.
	bool shouldRestart();
	// The save area as it is in memory; false on a short write or read (a
	// short read leaves the area partly loaded).
	bool saveGameData(Common::WriteStream &ws) const;
	bool loadGameData(Common::ReadStream &rs);

private:
	struct MessageBlock {
		int blockNum = -1;
		uint8_t data[kBlockSize] = {};
	};

	void placeTables();

	uint16_t readWord(size_t pos) const;
	uint8_t readByte(size_t pos) const;
	void writeWord(size_t pos, uint16_t value);
	size_t dataSpacePos(int offset) const { return _dataSpace + static_cast<uint16_t>(offset); }
	size_t chainLimit() const { return _data.size() + 1; }
	int findProperty(int obj, int prop, size_t &budget) const;
	// Where the object or its nearest class holds the property, or -1.
	int classPropertyPosition(int obj, int prop) const;

	// Walks that take their steps from the caller's `budget` (at most
	// chainLimit() for one call of a public search).
	bool inList(int link, int word, size_t &budget) const;
	bool hasVerb(int action, const Common::Array<int> &words, size_t &budget) const;

	Common::String wordText(size_t pos) const;
	int objectClass(int obj) const;
	bool objectListHas(int obj, int listOffset, int word) const;
	bool chainEquals(int link, const Common::Array<int> &words) const;
	bool actionFlagsMatch(int action, int flag) const;

	void loadMessageBlock(int blockNum);

	Header _header;
	Common::SeekableReadStream *_stream = nullptr;
	std::vector<uint8_t> _data;
	int64_t _dataOffset = 0;

	size_t _wordTable = 0;
	size_t _objectTable = 0;
	size_t _actionTable = 0;
	size_t _variableTable = 0;
	size_t _dataSpace = 0;
	size_t _saveArea = 0;

	int _wordCount = 0;
	int _objectCount = 0;
	int _actionCount = 0;
	int _variableCount = 0;

	bool _restartFlag = false;
	int _msgBlockNum = -1;
	int _msgBlockOffset = 0;
	// Front entry: the current block; the others in order of last use.
	MessageBlock _msgCache[kMessageCacheSize];
};

} // namespace AdvSys
} // namespace Glk

#endif
