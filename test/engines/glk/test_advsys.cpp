/*
 * Tests the AdvSys header parser and game loader against a small game file built in memory.
 * GameImage lays out tables and records as plain bytes, and its file() turns them into the stored
 * form, which MemStream exposes as a stream to Game::init. Most tests use a fixture that first
 * lets the test edit the image, then calls load(), then queries words, objects, actions, variables
 * and messages. Edits to the image after load() don't reach the game, because file() builds a
 * separate copy. Fatal errors are caught through errorOf, while damaged layouts are expected to
 * make init return false.
 */
#include "engines/glk/advsys/game.h"

#include "common/memstream.h"
#include "common/textconsole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Glk::AdvSys::Decrypter;
using Glk::AdvSys::Game;
using Glk::AdvSys::Header;

const size_t kBlock = 512;

// Stores the low byte first, so 0x1234 becomes 0x34, 0x12. Growing the vector on demand makes a
// write at v.size() an append, which GameImage::append16 relies on.
void put16(std::vector<uint8_t> &v, size_t pos, uint16_t value) {
	if (v.size() < pos + 2)
		v.resize(pos + 2);
	v[pos] = value & 0xFF;
	v[pos + 1] = value >> 8;
}

// The plain 62-byte header; offsets as the file format gives them.
struct HeaderFields {
	uint16_t size = 0, version = 101;
	const char *name = "Test Game";
	uint16_t wordTable = 0, wordTypeTable = 0, objectTable = 0, actionTable = 0, variableTable = 0;
	uint16_t dataSpace = 0, codeSpace = 0, dataBlock = 1, messageBlock = 2, saveStart = 0, saveLength = 0;
	const char *signature = "ADVSYS";

	std::vector<uint8_t> bytes() const {
		std::vector<uint8_t> h(Header::kHeaderSize, 0);
		put16(h, 0, size);
		// Copies exactly six bytes without a terminator, so a replacement signature needs at least
		// six characters.
		std::memcpy(&h[2], signature, 6);
		put16(h, 8, version);
		// The name field is 18 bytes wide. A longer name is cut and then has no terminating zero;
		// a shorter one is padded by the zeros already in h.
		std::memcpy(&h[10], name, std::min<size_t>(std::strlen(name), 18));
		const uint16_t fields[] = {wordTable, wordTypeTable, objectTable, actionTable, variableTable, dataSpace, codeSpace, dataBlock, messageBlock};
		// The nine fields fill bytes 30 to 47. Bytes 48 to 57 stay zero, and the save area pair
		// follows at 58 and 60.
		for (size_t i = 0; i < 9; ++i)
			put16(h, 30 + 2 * i, fields[i]);
		put16(h, 58, saveStart);
		put16(h, 60, saveLength);
		return h;
	}
};

std::vector<uint8_t> encrypted(std::vector<uint8_t> plain) {
	Decrypter::decrypt(plain.data(), plain.size());  // the transform is its own inverse
	return plain;
}

// A small game. Tables first, then the data space at kSpace:
//   words 1 "lanter", 2 "take", 3 "brass"
//   object 1: nouns {1}, adjectives {3}, properties 5 = 100, 7 (flagged) = 70
//   object 2: class 1, properties 5 = 200
//   object 3: its own class, its noun list a cycle
//   action 1: phrases "take"; direct objects {1}; flag 1, mask 0
//   action 2: phrases "take brass", "take"; direct objects {1}; flag 1, mask 1
class GameImage {
public:
	// Offset of the data space within the data area. The fixed tables lie below it and records are
	// appended above it; table entries and links are relative to it, whereas the header's table
	// positions count from the start of the data area.
	static const uint16_t kSpace = 0x40;

	GameImage() {
		// The tables are packed without gaps: a count word plus two bytes per entry. Three words
		// take 2 + 3 * 2 = 8 bytes, so the object table starts at 0x08. One more entry in a table
		// here would run into the next unless the later positions move too.
		header.wordTable = 0x00;      // count 3
		header.objectTable = 0x08;    // count 3
		header.actionTable = 0x10;    // count 2
		header.variableTable = 0x16;  // count 8, through 0x27
		header.wordTypeTable = 0x28;
		header.codeSpace = 0x30;
		header.dataSpace = kSpace;
		header.saveStart = header.variableTable;
		// Covers the count word and eight variables, 2 + 8 * 2 = 18 bytes, so variable 1 starts at
		// byte 2 of a saved state.
		header.saveLength = 18;

		// Words go in first, so word 1 takes data-space offset 0. No list can then start there,
		// which matters because a link or list offset of 0 means "none".
		table(header.wordTable, {word(1, "lanter"), word(2, "take"), word(3, "brass")});
		uint16_t nouns1 = list({1}), adjectives1 = list({3});
		uint16_t object1 = object(0, nouns1, adjectives1, {{5, 100}, {7 | 0x8000, 70}});
		uint16_t object2 = object(1, 0, 0, {{5, 200}});
		uint16_t cycle = here();
		// The node's next link is its own offset, so following the list never reaches a 0
		// terminator.
		node(4, cycle);
		uint16_t object3 = object(3, cycle, 0, {});
		table(header.objectTable, {object1, object2, object3});
		uint16_t take = list({2}), takeBrass = list({2, 3});
		// The two list arguments may be evaluated in either order. The layout can differ, but each
		// call returns the offset of its own list, so the action stays correct.
		uint16_t action1 = action(list({take}), list({1}), 0x01, 0x00);
		uint16_t action2 = action(list({takeBrass, take}), list({1}), 0x01, 0x01);
		table(header.actionTable, {action1, action2});
		table(header.variableTable, {11, 12, 13, 14, 15, 0, 17, 18});
		// Covers the tables as well as the records. A test that appends to data afterwards has to
		// set this again, or the header will describe a shorter area.
		header.size = static_cast<uint16_t>(data.size());
	}

	// The message blocks, plain; block b holds message b * 128 at its start.
	std::vector<uint8_t> messages = std::vector<uint8_t>(3 * kBlock, 0);

	// Message numbers count 4-byte units, 128 to a block. Message 130 goes to block 1, byte 2 * 4
	// = 8. Text over three characters runs into the units of the following numbers, so nearby
	// messages can overwrite each other. The buffer grows in whole blocks.
	void message(int number, const std::string &text) {
		size_t pos = static_cast<size_t>(number / 128) * kBlock + static_cast<size_t>(number % 128) * 4;
		if (messages.size() < pos + text.size() + 1)
			messages.resize((pos + text.size() + 1 + kBlock - 1) / kBlock * kBlock);
		std::memcpy(&messages[pos], text.c_str(), text.size() + 1);
	}

	std::string file() const {
		std::vector<uint8_t> out = encrypted(header.bytes());
		out.resize(header.dataBlock * kBlock);
		std::vector<uint8_t> body = encrypted(data);
		out.insert(out.end(), body.begin(), body.end());
		// Pads up to the message block, but also truncates if the body reaches past it. A larger
		// data area therefore needs a larger messageBlock.
		out.resize(header.messageBlock * kBlock, 0);
		// Messages use a different encoding from the header and data: each byte is stored less 30,
		// modulo 256, instead of going through Decrypter.
		for (uint8_t m : messages)
			out.push_back(static_cast<uint8_t>(m - 30));
		return std::string(out.begin(), out.end());
	}

	HeaderFields header;
	std::vector<uint8_t> data = std::vector<uint8_t>(kSpace, 0);

private:
	uint16_t here() const { return static_cast<uint16_t>(data.size() - kSpace); }
	void append16(uint16_t v) { put16(data, data.size(), v); }
	void node(uint16_t value, uint16_t next) {
		append16(value);
		append16(next);
	}
	void table(size_t at, const std::vector<uint16_t> &entries) {
		put16(data, at, static_cast<uint16_t>(entries.size()));
		for (size_t i = 0; i < entries.size(); ++i)
			put16(data, at + 2 + 2 * i, entries[i]);
	}
	uint16_t word(uint16_t number, const char *text) {
		uint16_t at = here();
		append16(number);
		data.insert(data.end(), text, text + std::strlen(text) + 1);
		return at;
	}
	// Returns the offset of the first node. Nodes are 4 bytes and contiguous, so two values at
	// offset 76 give a first node linking to 80 and a second linking to 0. An empty vector would
	// append nothing and return the offset of whatever comes next, so callers pass 0 for an empty
	// list.
	uint16_t list(const std::vector<uint16_t> &values) {
		uint16_t at = here();
		for (size_t i = 0; i < values.size(); ++i)
			node(values[i], i + 1 < values.size() ? static_cast<uint16_t>(at + 4 * (i + 1)) : 0);
		return at;
	}
	uint16_t object(uint16_t cls, uint16_t nouns, uint16_t adjectives, const std::vector<std::pair<uint16_t, uint16_t>> &props) {
		uint16_t at = here();
		append16(cls);
		append16(nouns);
		append16(adjectives);
		append16(static_cast<uint16_t>(props.size()));
		for (const auto &p : props)
			node(p.first, p.second);
		return at;
	}
	uint16_t action(uint16_t verbs, uint16_t directObjects, uint8_t flag, uint8_t mask) {
		uint16_t at = here();
		append16(verbs);
		append16(directObjects);
		data.push_back(flag);
		data.push_back(mask);
		return at;
	}
};

struct MemStream {
	// The stream is built over this object's own copy of the bytes, so data must stay declared
	// before stream: members are initialised in declaration order.
	explicit MemStream(const std::string &bytes) : data(bytes), stream(reinterpret_cast<const uint8_t *>(data.data()), static_cast<uint32_t>(data.size())) {}
	std::string data;
	Common::MemoryReadStream stream;
};

// Runs a call that must end in a fatal error and returns its text. If the call finishes normally,
// the expectation fails but the test goes on.
std::string errorOf(const std::function<void()> &call) {
	Common::String message;
	EXPECT_FALSE(Common::callGuarded(call, message));
	return message.c_str();
}

TEST(GlkAdvSysHeader, TransformAndFields) {
	uint8_t bytes[] = {0, 225, 226, 255};
	Decrypter::decrypt(bytes, sizeof(bytes));
	// The pairs add up to 225 modulo 256: 0 with 225, and 226 + 255 = 481 = 256 + 225. The last
	// two values check the wrap past 255.
	EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{225, 0, 255, 226}));

	HeaderFields f;
	f.size = 0x1234;
	f.version = 7;  // the test does not look at the version
	f.name = "An Eighteen Letter Name";
	f.wordTable = 1, f.wordTypeTable = 2, f.objectTable = 3, f.actionTable = 4, f.variableTable = 5;
	f.dataSpace = 6, f.codeSpace = 7, f.dataBlock = 8, f.messageBlock = 9, f.saveStart = 10, f.saveLength = 0xABCD;
	std::vector<uint8_t> stored = encrypted(f.bytes());
	Common::MemoryReadStream stream(stored.data(), static_cast<uint32_t>(stored.size()));
	Header h;
	ASSERT_TRUE(h.init(stream));
	EXPECT_TRUE(h.valid);
	EXPECT_EQ(h.size, 0x1234);
	EXPECT_EQ(h.version, 7);
	EXPECT_EQ(h.name, "An Eighteen Letter");
	EXPECT_EQ(std::vector<uint16_t>({h.wordTableStart, h.wordTypeTableStart, h.objectTableStart, h.actionTableStart,
	                                 h.variableTableStart, h.dataSpaceStart, h.codeSpaceStart, h.dataBlock, h.messageBlock,
	                                 h.saveAreaStart, h.saveAreaLength}),
	          std::vector<uint16_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xABCD}));
}

TEST(GlkAdvSysHeader, ShortOrUnsignedFilesFail) {
	HeaderFields plain;
	std::vector<uint8_t> good = encrypted(plain.bytes());
	HeaderFields other;
	other.signature = "ADVSYZ";
	struct Case {
		const char *what;
		std::vector<uint8_t> bytes;
	} cases[] = {
		{"61 bytes", std::vector<uint8_t>(good.begin(), good.end() - 1)},
		{"empty", {}},
		{"signature stored plain", plain.bytes()},
		{"other signature", encrypted(other.bytes())},
	};
	for (const Case &c : cases) {
		Common::MemoryReadStream stream(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
		Header h;
		// Preset to true so the test shows that a failing init clears the flag rather than leaving
		// it untouched.
		h.valid = true;
		EXPECT_FALSE(h.init(stream)) << c.what;
		EXPECT_FALSE(h.valid) << c.what;
	}
}

class GlkAdvSysGame : public ::testing::Test {
protected:
	// A test must finish changing the image before calling this. The ASSERT here leaves only
	// load() itself; the test body carries on after a failure.
	void load() {
		stream.reset(new MemStream(image.file()));
		ASSERT_TRUE(game.init(&stream->stream));
	}

	GameImage image;
	// Must outlive the game's use of it, since messages are read from the stream after init.
	// Declared before game, it is destroyed after it.
	std::unique_ptr<MemStream> stream;
	Game game;
};

TEST_F(GlkAdvSysGame, LoadsTablesAndCountsObjects) {
	load();
	EXPECT_EQ(game.getWordCount(), 3);
	EXPECT_EQ(game.getObjectCount(), 3);
	EXPECT_EQ(game.getActionCount(), 2);
	EXPECT_EQ(game.getVariableCount(), 8);
	EXPECT_EQ(game.getVariable(1), 11);
	// The stored variable table holds no 3, so this value shows that init writes the object count
	// into the variable.
	EXPECT_EQ(game.getVariable(Game::kObjectCountVariable), 3);
	EXPECT_EQ(game.header().name, "Test Game");
}

TEST_F(GlkAdvSysGame, AcceptsOnlyVersions101And102) {
	for (uint16_t version : {101, 102}) {
		image.header.version = version;
		Game g;
		MemStream m(image.file());
		EXPECT_TRUE(g.init(&m.stream)) << version;
	}
	image.header.version = 100;
	MemStream m(image.file());
	// An unsupported version is a fatal error, not a false return like the damaged layouts below.
	// The check belongs to Game::init, since Header::init accepts version 7 above.
	EXPECT_EQ(errorOf([&] { Game g; g.init(&m.stream); }), "Wrong version number");
}

// Damaged layouts are a failed load, never a read outside the data area.
TEST_F(GlkAdvSysGame, LayoutOutsideTheDataAreaFailsToLoad) {
	struct Case {
		const char *what;
		std::function<void(GameImage &)> damage;
	} cases[] = {
		{"word table", [](GameImage &g) { g.header.wordTable = g.header.size; }},
		{"object table at the last byte", [](GameImage &g) { g.header.objectTable = g.header.size - 1; }},
		{"action count past the end", [](GameImage &g) { put16(g.data, g.header.actionTable, 0x7FFF); }},
		{"variable table", [](GameImage &g) { g.header.variableTable = 0xFFFF; }},
		{"word-type table", [](GameImage &g) { g.header.wordTypeTable = g.header.size; }},
		{"data space", [](GameImage &g) { g.header.dataSpace = 0xF000; }},
		{"code space", [](GameImage &g) { g.header.codeSpace = g.header.size; }},
		{"save area end", [](GameImage &g) { g.header.saveLength = g.header.size; }},
		{"no object-count variable", [](GameImage &g) { put16(g.data, g.header.variableTable, 5); }},
		{"empty data area", [](GameImage &g) { g.header.size = 0; }},
		{"data area past the end of the file", [](GameImage &g) { g.header.dataBlock = 40; }},
	};
	// Each case starts from a fresh image, so damages don't add up. With dataBlock at 40 the data
	// should begin at byte 20480, but file() cuts back to 1024 bytes and adds 1536 of messages, so
	// the file ends at 2560.
	for (const Case &c : cases) {
		GameImage damaged;
		c.damage(damaged);
		MemStream m(damaged.file());
		Game g;
		EXPECT_FALSE(g.init(&m.stream)) << c.what;
		EXPECT_EQ(g.getObjectCount(), 0) << c.what;
	}
	Game g;
	EXPECT_FALSE(g.init(nullptr));
}

TEST_F(GlkAdvSysGame, FindWordComparesSixCharacters) {
	load();
	struct Case {
		const char *input;
		int word;
	} cases[] = {{"lanterns", 1}, {"lanter", 1}, {"lante", 0}, {"take", 2}, {"brass", 3}, {"Take", 0}, {"", 0}};
	// Input is cut to six characters, so "lanterns" finds "lanter", but the shorter "lante" is no
	// prefix match. Case matters, and 0 means not found.
	for (const Case &c : cases)
		EXPECT_EQ(game.findWord(c.input), c.word) << c.input;
}

TEST_F(GlkAdvSysGame, NumbersOutsideTheirTablesAreFatal) {
	load();
	// Numbers start at 1 and run up to the table's count, here three objects, two actions and
	// eight variables.
	EXPECT_EQ(errorOf([&] { game.getObjectLocation(4); }), "Invalid object number 4");
	EXPECT_EQ(errorOf([&] { game.getObjectProperty(0x7FFF, 5); }), "Invalid object number 32767");
	EXPECT_EQ(errorOf([&] { game.getActionLocation(0); }), "Invalid action number 0");
	EXPECT_EQ(errorOf([&] { game.getVariable(9); }), "Invalid ariable number 9");
	EXPECT_EQ(errorOf([&] { game.setVariable(-1, 0); }), "Invalid ariable number -1");
}

TEST_F(GlkAdvSysGame, PropertiesAreInherited) {
	load();
	EXPECT_EQ(game.getObjectProperty(2, 5), 200);
	EXPECT_EQ(game.getObjectProperty(2, 7), 70);  // from the class; the flag bit is ignored
	EXPECT_EQ(game.getObjectProperty(2, 9), 0);
	// findProperty looks only at the object itself, so it gives -1 for a property that
	// getObjectProperty finds in the class.
	EXPECT_EQ(game.findProperty(2, 7), -1);
	EXPECT_GE(game.findProperty(1, 7), 0);

	// Setting an inherited property writes to the class's slot, so object 1 changes as well. A
	// property found nowhere in the chain is not created, and the call returns 0.
	EXPECT_EQ(game.setObjectProperty(2, 7, 71), 71);
	EXPECT_EQ(game.getObjectProperty(1, 7), 71);
	EXPECT_EQ(game.setObjectProperty(2, 9, 1), 0);
	EXPECT_EQ(game.getObjectProperty(3, 5), 0);  // a class cycle ends
	EXPECT_EQ(game.setObjectProperty(3, 5, 1), 0);
}

TEST_F(GlkAdvSysGame, NounsAndAdjectivesOfTheObjectOrItsClasses) {
	load();
	EXPECT_TRUE(game.hasNoun(1, 1));
	EXPECT_TRUE(game.hasNoun(2, 1));
	EXPECT_TRUE(game.hasAdjective(2, 3));
	EXPECT_FALSE(game.hasNoun(2, 3));
	EXPECT_TRUE(game.hasNoun(3, 4));
	EXPECT_FALSE(game.hasNoun(3, 1));  // a cyclic list ends
	// List offset 0 is an empty list, even though the data space has word 1 stored there.
	EXPECT_FALSE(game.inList(0, 0));
}

TEST_F(GlkAdvSysGame, VerbPhrasesMatchExactly) {
	load();
	const Common::Array<int> take = {2}, takeBrass = {2, 3}, brass = {3}, longer = {2, 3, 1}, none;
	// Action 2 also has the phrase "take", but the lowest matching action number is returned.
	EXPECT_EQ(game.checkVerb(take), 1);
	EXPECT_EQ(game.checkVerb(takeBrass), 2);
	EXPECT_EQ(game.checkVerb(brass), 0);
	EXPECT_EQ(game.checkVerb(longer), 0);
	EXPECT_EQ(game.checkVerb(none), 0);
	EXPECT_TRUE(game.hasVerb(2, take));

	struct Case {
		int noun, flag, action;
	} cases[] = {
		{1, 0x01, 1},  // flags agree
		{0, 0x01, 1},  // no noun: any direct object
		{1, 0x00, 2},  // action 1 refuses the flag; action 2 masks it
		{1, 0x02, 0},  // a bit outside every mask
		{3, 0x01, 0},  // not a direct object of any action
	};
	// The results fit a comparison of flags outside the action's mask. For flag 0x00, action 1
	// compares 0 with 1 and fails, while action 2 ignores bit 0 and matches. Flag 0x02 leaves bit
	// 1 set, which neither action has.
	for (const Case &c : cases)
		EXPECT_EQ(game.findAction(take, c.noun, c.flag), c.action) << c.noun << " " << c.flag;
}

// Every action's lists lead into one two-node cycle: the searches over all
// actions share one walk budget and so end in time linear in the data area
// (each action walking the whole budget took seconds).
TEST_F(GlkAdvSysGame, SearchesOverActionsWithCyclicListsEndPromptly) {
	std::vector<uint8_t> &data = image.data;
	auto append16 = [&data](uint16_t v) { put16(data, data.size(), v); };
	const uint16_t cycle = static_cast<uint16_t>(data.size() - GameImage::kSpace);
	// Two nodes that link to each other, both with value 0. The action below uses this cycle as
	// its verb list and its direct object list; its last word sets both flag and mask to 0.
	append16(0), append16(cycle + 4), append16(0), append16(cycle);
	const uint16_t action = static_cast<uint16_t>(cycle + 8);
	append16(cycle), append16(cycle), append16(0);
	const uint16_t kActions = 12000;
	// The table moves to the end because 12000 entries don't fit at 0x10. They all point to one
	// action record, which keeps the data area near 24 KB, within 16-bit offsets.
	image.header.actionTable = static_cast<uint16_t>(data.size());
	append16(kActions);
	for (uint16_t i = 0; i < kActions; ++i)
		append16(action);
	image.header.size = static_cast<uint16_t>(data.size());
	// The body starts at block 1 and fills at most size / 512 + 1 blocks, so this is the first
	// block number sure to lie past it. For 24196 bytes that is 2 + 47 = 49; the default of 2
	// would make file() cut the table off.
	image.header.messageBlock = static_cast<uint16_t>(2 + data.size() / 512);
	load();
	ASSERT_EQ(game.getActionCount(), kActions);

	const Common::Array<int> take = {2};
	const auto start = std::chrono::steady_clock::now();
	EXPECT_EQ(game.checkVerb(take), 0);
	EXPECT_EQ(game.findAction(take, 1, 0), 0);
	EXPECT_FALSE(game.hasNoun(3, 9));
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(GlkAdvSysGame, MessagesStartAtTheirBlockAndOffset) {
	image.message(130, "block one, byte eight");
	// Starts at byte 127 * 4 = 508 and takes 8 bytes with its terminator, so the last four fall in
	// block 1. They end before message 130 at byte 520.
	image.message(127, "abcdefg");  // runs from the end of block 0 into block 1
	image.message(2, "short");
	load();
	EXPECT_EQ(game.readString(130), "block one, byte eight");
	EXPECT_EQ(game.readString(2), "short");
	EXPECT_EQ(game.readString(127), "abcdefg");
	// The image has three message blocks, 0 to 2, so message 384 would start in block 3, past the
	// end of the file.
	EXPECT_EQ(errorOf([&] { game.readString(3 * 128); }), "Error reading message block");
	EXPECT_EQ(errorOf([&] { game.readString(-1); }), "Error reading message block");
}

// Eight blocks stay cached, the least recently used one gives way.
TEST_F(GlkAdvSysGame, MessageCacheKeepsEightBlocks) {
	for (int b = 0; b < 9; ++b)
		image.message(b * 128, "block " + std::to_string(b));
	load();
	std::string &file = stream->data;  // the stream reads this buffer
	auto rewrite = [&](int block) {
		// Changes the stored first letter from "b" to "B" behind the game's back, so the case of
		// the letter tells a fresh read from a cached one.
		file[(image.header.messageBlock + block) * kBlock] = static_cast<char>('B' - 30);
	};

	for (int b = 0; b < 8; ++b)
		game.readString(b * 128);
	rewrite(0);
	// This read also renews block 0's use. Without it, block 0 would be the oldest and the next
	// read would evict it instead of block 1.
	EXPECT_EQ(game.readString(0), "block 0");  // cached
	game.readString(8 * 128);                  // evicts block 1, now the oldest
	rewrite(1);
	EXPECT_EQ(game.readString(1 * 128), "Block 1");  // read afresh
	EXPECT_EQ(game.readString(0), "block 0");
}

TEST_F(GlkAdvSysGame, SavedStateRoundTripsAndRestartReloadsIt) {
	load();
	std::vector<uint8_t> saved(image.header.saveLength);
	Common::MemoryWriteStream out(saved.data(), static_cast<uint32_t>(saved.size()));
	ASSERT_TRUE(game.saveGameData(out));
	EXPECT_EQ(saved[2], 11);  // variable 1, as the game sees it

	game.setVariable(1, 99);
	Common::MemoryReadStream in(saved.data(), static_cast<uint32_t>(saved.size()));
	ASSERT_TRUE(game.loadGameData(in));
	EXPECT_EQ(game.getVariable(1), 11);
	// Four bytes are fewer than the 18 of the save area, so loading must report failure.
	Common::MemoryReadStream shortIn(saved.data(), 4);
	EXPECT_FALSE(game.loadGameData(shortIn));

	game.setVariable(1, 99);
	game.setVariable(Game::kObjectCountVariable, 0);
	EXPECT_FALSE(game.shouldRestart());
	game.restart();
	EXPECT_EQ(game.getVariable(1), 11);
	// The file doesn't hold this count, so restart has to set it again after reloading the
	// variables.
	EXPECT_EQ(game.getVariable(Game::kObjectCountVariable), 3);
	// Reading the flag clears it: one restart is reported once, and the second call returns false.
	EXPECT_TRUE(game.shouldRestart());
	EXPECT_FALSE(game.shouldRestart());
}

} // namespace
