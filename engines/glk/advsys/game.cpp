/*
 * Reads an AdvSys game file and answers queries about its words, objects, actions, variables and
 * messages. Header decodes the file's header; Game::init uses it to load and check the data area,
 * which the queries then read from memory, so init must succeed first. Lists in that area are
 * linked by offsets that dataSpacePos resolves, and they are walked under a step budget so that a
 * cycle ends. Message text stays in the file and comes through a small block cache, so the stream
 * must remain usable after init.
 */
#include "engines/glk/advsys/game.h"

#include "common/byte-reader.h"
#include "common/stream.h"
#include "common/textconsole.h"

#include <algorithm>
#include <cstring>

namespace Glk {
namespace AdvSys {

namespace {

const char kSignature[] = "ADVSYS";
const size_t kSignatureOffset = 2;
const size_t kNameOffset = 10;
const size_t kNameLength = 18;
const int kMessagesPerBlock = 128;
const int kMessageAlignment = 4;
const uint8_t kMessageKey = 30;
const uint16_t kPropertyFlag = 0x8000;

// Offsets inside an object and an action record.
const size_t kObjectClass = 0;
const size_t kObjectNouns = 2;
const size_t kObjectAdjectives = 4;
const size_t kObjectPropertyCount = 6;
const size_t kObjectProperties = 8;
const size_t kActionVerbs = 0;
const size_t kActionDirectObjects = 2;
const size_t kActionFlag = 4;
const size_t kActionMask = 5;

// Words beyond the data read as 0.
uint16_t wordAt(const Common::ByteSpanReader &bytes, size_t pos) {
	uint16_t value = 0;
	bytes.le16At(pos, value);
	return value;
}

// The sum wraps at 256: a stored 35 becomes 65, 'A', and a stored 226 becomes 0, which ends a
// string.
void decryptMessage(uint8_t *data, size_t length) {
	for (size_t i = 0; i < length; ++i)
		data[i] = static_cast<uint8_t>(data[i] + kMessageKey);
}

// A counted table whose entries all lie inside the data area.
bool tableFits(const Common::ByteSpanReader &data, uint16_t start) {
	uint16_t count = 0;
	// The count word comes first and its entries follow: a table at 100 with count 3 needs bytes
	// 102 to 107. The 64-bit sums keep large counts from wrapping.
	return data.le16At(start, count) && data.contains(uint64_t(start) + 2, 2 * uint64_t(count));
}

// Every table, area and start the header names lies inside the data area,
// and the variable table holds the object-count variable.
bool layoutFits(const Header &h, const Common::ByteSpanReader &data) {
	const uint64_t size = data.size();
	if (!tableFits(data, h.wordTableStart) || !tableFits(data, h.objectTableStart) ||
	    !tableFits(data, h.actionTableStart) || !tableFits(data, h.variableTableStart))
		return false;
	// restart, saveGameData and loadGameData address the save area in _data directly and depend on
	// this check.
	if (h.wordTypeTableStart >= size || h.dataSpaceStart >= size || h.codeSpaceStart >= size ||
	    h.saveAreaStart >= size || !data.contains(h.saveAreaStart, h.saveAreaLength))
		return false;
	// placeTables sets this variable, and setVariable raises an error for a number above the
	// count.
	return wordAt(data, h.variableTableStart) >= Game::kObjectCountVariable;
}

} // namespace

// The mapping is its own inverse: 160 becomes 65 and 65 becomes 160.
void Decrypter::decrypt(uint8_t *data, size_t length) {
	for (size_t i = 0; i < length; ++i)
		data[i] = static_cast<uint8_t>(225 - data[i]);
}

bool Header::init(Common::SeekableReadStream &stream) {
	valid = false;
	uint8_t h[kHeaderSize];
	if (stream.read(h, kHeaderSize) != kHeaderSize)
		return false;
	Decrypter::decrypt(h, kHeaderSize);
	// The size less one leaves out the literal's terminator, so six bytes are compared, at 2 to 7;
	// the version word follows at 8.
	if (std::memcmp(h + kSignatureOffset, kSignature, sizeof(kSignature) - 1) != 0)
		return false;

	const Common::ByteSpanReader fields(h);
	size = wordAt(fields, 0);
	version = wordAt(fields, 8);
	const char *text = reinterpret_cast<const char *>(h + kNameOffset);
	// A name may fill all 18 bytes without a terminator, hence the bounded length.
	name = Common::String(text, strnlen(text, kNameLength));
	wordTableStart = wordAt(fields, 30);
	wordTypeTableStart = wordAt(fields, 32);
	objectTableStart = wordAt(fields, 34);
	actionTableStart = wordAt(fields, 36);
	variableTableStart = wordAt(fields, 38);
	dataSpaceStart = wordAt(fields, 40);
	codeSpaceStart = wordAt(fields, 42);
	dataBlock = wordAt(fields, 44);
	messageBlock = wordAt(fields, 46);
	saveAreaStart = wordAt(fields, 58);
	saveAreaLength = wordAt(fields, 60);
	valid = true;
	return true;
}

Game::Game() = default;

Game::~Game() = default;

bool Game::init(Common::SeekableReadStream *stream) {
	Header header;
	if (!stream || !stream->seek(0) || !header.init(*stream))
		return false;
	// A wrong version goes to error(), while the other failures here return false.
	if (header.version != 101 && header.version != 102)
		error("Wrong version number");

	int64_t dataOffset = static_cast<int64_t>(header.dataBlock) * kBlockSize;
	std::vector<uint8_t> data(header.size, 0);
	if (data.empty() || !stream->seek(dataOffset) || stream->read(data.data(), header.size) == 0)
		return false;
	Decrypter::decrypt(data.data(), data.size());
	if (!layoutFits(header, Common::ByteSpanReader(data)))
		return false;

	// Only locals have changed up to here, so a false return leaves the members as they were.
	// placeTables comes last because it reads _data and _header.
	_stream = stream;
	_header = header;
	_data.swap(data);
	_dataOffset = dataOffset;
	placeTables();
	return true;
}

void Game::placeTables() {
	_wordTable = _header.wordTableStart;
	_objectTable = _header.objectTableStart;
	_actionTable = _header.actionTableStart;
	_variableTable = _header.variableTableStart;
	_dataSpace = _header.dataSpaceStart;
	_saveArea = _header.saveAreaStart;
	_wordCount = readWord(_wordTable);
	_objectCount = readWord(_objectTable);
	_actionCount = readWord(_actionTable);
	_variableCount = readWord(_variableTable);
	// Overwrites the value loaded from the file. _variableCount must be set by now, as setVariable
	// checks against it.
	setVariable(kObjectCountVariable, _objectCount);
}

uint8_t Game::readByte(size_t pos) const {
	uint8_t value = 0;
	Common::ByteSpanReader(_data).u8At(pos, value);
	return value;
}

uint16_t Game::readWord(size_t pos) const {
	return wordAt(Common::ByteSpanReader(_data), pos);
}

// Stores the low byte first, as wordAt reads it; a write that does not fit in the data area is
// dropped.
void Game::writeWord(size_t pos, uint16_t value) {
	if (!Common::ByteSpanReader(_data).contains(pos, 2))
		return;
	_data[pos] = static_cast<uint8_t>(value & 0xFF);
	_data[pos + 1] = static_cast<uint8_t>(value >> 8);
}

Common::String Game::wordText(size_t pos) const {
	if (pos >= _data.size())
		return Common::String();
	const char *text = reinterpret_cast<const char *>(&_data[pos]);
	return Common::String(text, strnlen(text, _data.size() - pos));
}

int Game::findWord(const Common::String &word) const {
	// Only the first six characters count, so "lantern" is looked up as "lanter".
	Common::String key = word.substr(0, 6);
	for (int i = 1; i <= _wordCount; ++i) {
		size_t entry = dataSpacePos(readWord(_wordTable + 2 * i));
		if (wordText(entry + 2) == key)
			return i;
	}
	return 0;
}

int Game::getObjectLocation(int obj) const {
	if (obj < 1 || obj > _objectCount)
		error("Invalid object number %d", obj);
	// Numbers start at 1 because the count fills the first slot: object 3 is at table + 6. The
	// result is an offset for dataSpacePos, not a position in _data.
	return readWord(_objectTable + 2 * obj);
}

int Game::getActionLocation(int action) const {
	if (action < 1 || action > _actionCount)
		error("Invalid action number %d", action);
	return readWord(_actionTable + 2 * action);
}

int Game::getVariable(int variableNum) const {
	if (variableNum < 1 || variableNum > _variableCount)
		error("Invalid ariable number %d", variableNum);
	return readWord(_variableTable + 2 * variableNum);
}

void Game::setVariable(int variableNum, int value) {
	if (variableNum < 1 || variableNum > _variableCount)
		error("Invalid ariable number %d", variableNum);
	writeWord(_variableTable + 2 * variableNum, static_cast<uint16_t>(value));
}

int Game::findProperty(int obj, int prop) const {
	size_t budget = chainLimit();
	return findProperty(obj, prop, budget);
}

// Each property pair examined costs one step of the budget.
int Game::findProperty(int obj, int prop, size_t &budget) const {
	size_t base = dataSpacePos(getObjectLocation(obj));
	int count = readWord(base + kObjectPropertyCount);
	for (int i = 0; i < count && budget > 0; ++i, --budget) {
		size_t pair = base + kObjectProperties + 4 * static_cast<size_t>(i);
		// Words past the end read as 0, so without this stop a search for property 0 would match
		// there.
		if (!Common::ByteSpanReader(_data).contains(pair, 4))
			break;
		// The top bit is a flag, not part of the number: 0x8005 matches property 5. The result is
		// the position of the value, so that setObjectProperty can write to it.
		if ((readWord(pair) & ~kPropertyFlag) == prop)
			return static_cast<int>(pair + 2);
	}
	return -1;
}

int Game::objectClass(int obj) const {
	return readWord(dataSpacePos(getObjectLocation(obj)) + kObjectClass);
}

// A hierarchy has at most as many levels as there are objects, and the
// property lists of a well-formed game's objects are distinct parts of the
// data area: a walk that examines more pairs than the area holds has met a
// cycle or lists laid over each other, and ends there.
int Game::classPropertyPosition(int obj, int prop) const {
	size_t budget = chainLimit();
	for (int level = 0; obj != 0 && level < _objectCount && budget > 0; ++level) {
		int pos = findProperty(obj, prop, budget);
		if (pos >= 0)
			return pos;
		// The object's own list is searched before its class's, so the nearest definition wins;
		// class 0 ends the walk.
		obj = objectClass(obj);
	}
	return -1;
}

int Game::getObjectProperty(int obj, int prop) const {
	int pos = classPropertyPosition(obj, prop);
	// A missing property and one whose value is 0 give the same answer.
	return pos >= 0 ? readWord(pos) : 0;
}

int Game::setObjectProperty(int obj, int prop, int value) {
	int pos = classPropertyPosition(obj, prop);
	if (pos < 0)
		return 0;
	// Writes where the property was found: if it was inherited, the class's value changes, and
	// with it that of the other objects inheriting it.
	writeWord(pos, static_cast<uint16_t>(value));
	return value;
}

// A chain visits at most as many distinct nodes as the data area has bytes.
bool Game::inList(int link, int word) const {
	size_t budget = chainLimit();
	return inList(link, word, budget);
}

bool Game::inList(int link, int word, size_t &budget) const {
	for (; link != 0 && budget != 0; --budget) {
		size_t node = dataSpacePos(link);
		if (readWord(node) == word)
			return true;
		// A node is two words, the value and then the link to the next node; link 0 ends the list.
		link = readWord(node + 2);
	}
	return false;
}

// The lists of a hierarchy share one budget: the lists of a sound game
// share no nodes, so together they are no longer than the data area.
bool Game::objectListHas(int obj, int listOffset, int word) const {
	size_t budget = chainLimit();
	for (int level = 0; obj != 0 && level < _objectCount; ++level) {
		size_t base = dataSpacePos(getObjectLocation(obj));
		if (inList(readWord(base + listOffset), word, budget))
			return true;
		obj = objectClass(obj);
	}
	return false;
}

bool Game::hasNoun(int obj, int word) const {
	return objectListHas(obj, kObjectNouns, word);
}

bool Game::hasAdjective(int obj, int word) const {
	return objectListHas(obj, kObjectAdjectives, word);
}

bool Game::chainEquals(int link, const Common::Array<int> &words) const {
	uint32_t matched = 0;
	for (size_t steps = 0; link != 0 && steps < chainLimit(); ++steps) {
		size_t node = dataSpacePos(link);
		// The size test comes first because it guards the index into `words`.
		if (matched == words.size() || readWord(node) != words[matched])
			return false;
		++matched;
		link = readWord(node + 2);
	}
	// Link 0 tells a finished chain from one cut off by the step limit. Chain 5, 9 against the
	// words 5, 9, 2 ends with matched 2 of 3 and fails.
	return link == 0 && matched == words.size();
}

bool Game::hasVerb(int action, const Common::Array<int> &words) const {
	size_t budget = chainLimit();
	return hasVerb(action, words, budget);
}

bool Game::hasVerb(int action, const Common::Array<int> &words, size_t &budget) const {
	int link = readWord(dataSpacePos(getActionLocation(action)) + kActionVerbs);
	for (; link != 0 && budget != 0; --budget) {
		size_t node = dataSpacePos(link);
		// A verb list is a list of lists: each node's first word links to a chain of words, one
		// alternative phrase, which must match in full and in order.
		if (chainEquals(readWord(node), words))
			return true;
		link = readWord(node + 2);
	}
	return false;
}

// The actions' lists share one budget, as a hierarchy's do: without it,
// actions whose lists all lead into one long chain or cycle would take
// time quadratic in the data area.
int Game::checkVerb(const Common::Array<int> &words) const {
	size_t budget = chainLimit();
	for (int action = 1; action <= _actionCount; ++action) {
		if (hasVerb(action, words, budget))
			return action;
	}
	return 0;
}

bool Game::actionFlagsMatch(int action, int flag) const {
	size_t base = dataSpacePos(getActionLocation(action));
	int actionFlag = readByte(base + kActionFlag);
	int mask = readByte(base + kActionMask);
	// Bits set in the mask are ignored. Flag 5 against action flag 1 differs in bit 4, so it
	// matches with mask 4 but not with mask 0.
	return ((flag ^ actionFlag) & ~mask) == 0;
}

int Game::findAction(const Common::Array<int> &words, int noun, int flag) const {
	size_t objectBudget = chainLimit();
	size_t verbBudget = chainLimit();
	for (int action = 1; action <= _actionCount; ++action) {
		// Noun 0 skips the object test. Object and verb lists have separate budgets, so long
		// object lists use up no verb steps.
		if (noun != 0 && !inList(readWord(dataSpacePos(getActionLocation(action)) + kActionDirectObjects), noun, objectBudget))
			continue;
		if (hasVerb(action, words, verbBudget) && actionFlagsMatch(action, flag))
			return action;
	}
	return 0;
}

Common::String Game::readString(int msg) {
	if (msg < 0)
		error("Error reading message block");
	_msgBlockNum = msg / kMessagesPerBlock;
	// Message 300 lies in block 2 at offset 176: 300 / 128 is 2, and the remainder 44 times 4 is
	// 176.
	_msgBlockOffset = (msg % kMessagesPerBlock) * kMessageAlignment;
	loadMessageBlock(_msgBlockNum);

	// Ends at the end of the file at the latest: reading past it is an error.
	Common::String text;
	for (uint8_t c = readMsgChar(); c != 0; c = readMsgChar())
		text += static_cast<char>(c);
	return text;
}

uint8_t Game::readMsgChar() {
	// Text may run on into the next block. The character is taken from the front cache entry, so
	// loadMessageBlock must have put the current block there.
	if (_msgBlockOffset >= kBlockSize) {
		++_msgBlockNum;
		_msgBlockOffset = 0;
		loadMessageBlock(_msgBlockNum);
	}
	return _msgCache[0].data[_msgBlockOffset++];
}

void Game::loadMessageBlock(int blockNum) {
	MessageBlock *cache = _msgCache;
	MessageBlock *hit = std::find_if(cache, cache + kMessageCacheSize, [blockNum](const MessageBlock &b) { return b.blockNum == blockNum; });
	if (hit != cache + kMessageCacheSize) {
		// Moves the hit to the front and shifts those before it back by one, which keeps the cache
		// in order of last use.
		std::rotate(cache, hit, hit + 1);
		return;
	}

	// Brings the least recently used entry to the front to be overwritten.
	std::rotate(cache, cache + kMessageCacheSize - 1, cache + kMessageCacheSize);
	MessageBlock &block = cache[0];
	// The entry has no valid number until its data is read and decrypted, so a failed read cannot
	// pass for a hit later.
	block.blockNum = -1;
	int64_t pos = (static_cast<int64_t>(blockNum) + _header.messageBlock) * kBlockSize;
	if (!_stream || !_stream->seek(pos) || _stream->read(block.data, kBlockSize) != kBlockSize)
		error("Error reading message block");
	decryptMessage(block.data, kBlockSize);
	block.blockNum = blockNum;
}

void Game::restart() {
	uint8_t *area = _data.data() + _saveArea;
	uint32_t got = 0;
	if (_stream && _stream->seek(_dataOffset + _header.saveAreaStart))
		got = _stream->read(area, _header.saveAreaLength);
	// Decrypts only the bytes just read; after a short read the rest of the area is already plain
	// and would be garbled.
	Decrypter::decrypt(area, got);
	// The reloaded area may include this variable, so it is set again.
	setVariable(kObjectCountVariable, _objectCount);
	_restartFlag = true;
}

bool Game::shouldRestart() {
	bool result = _restartFlag;
	// Clears the request, so each restart is reported once.
	_restartFlag = false;
	return result;
}

bool Game::saveGameData(Common::WriteStream &ws) const {
	// The area is written as it stands in memory, already decrypted, so loadGameData reads it back
	// without the decryption that restart needs.
	return ws.write(_data.data() + _saveArea, _header.saveAreaLength) == _header.saveAreaLength;
}

bool Game::loadGameData(Common::ReadStream &rs) {
	return rs.read(_data.data() + _saveArea, _header.saveAreaLength) == _header.saveAreaLength;
}

} // namespace AdvSys
} // namespace Glk
