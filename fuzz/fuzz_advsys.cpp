// AdvSys game files: the header test detection applies, then the whole
// game loaded with its tables, lists, properties and messages walked.

#include "engines/glk/advsys/game.h"
#include "common/memstream.h"
#include "fuzz/fuzz_support.h"

using namespace FuzzSupport;
using Glk::AdvSys::Game;
using Glk::AdvSys::Header;

namespace {

// Each query sits in its own guarded call, so one that is cut short does not keep the later ones
// from running.
void walkGame(Game &game) {
	game.findWord("look");
	game.findWord("");
	// Objects are numbered from 1, so the loop includes the count itself. The cap bounds the work:
	// 64 objects at 15 guarded calls each make at most 960.
	const int objects = std::min(game.getObjectCount(), 64);
	for (int obj = 1; obj <= objects; ++obj) {
		guarded([&] { game.getObjectLocation(obj); });
		for (int prop = 0; prop < 4; ++prop) {
			guarded([&] { game.findProperty(obj, prop); });
			guarded([&] { game.getObjectProperty(obj, prop); });
			// Written after both look-ups of this property, so they see its value before this
			// write.
			guarded([&] { game.setObjectProperty(obj, prop, 7); });
		}
		guarded([&] { game.hasNoun(obj, 1); });
		guarded([&] { game.hasAdjective(obj, 1); });
	}
	const Common::Array<int> words = {1, 2};
	const int actions = std::min(game.getActionCount(), 64);
	for (int action = 1; action <= actions; ++action) {
		guarded([&] { game.getActionLocation(action); });
		guarded([&] { game.hasVerb(action, words); });
	}
	guarded([&] { game.checkVerb(words); });
	guarded([&] { game.findAction(words, 0, 0); });
	guarded([&] { game.findAction(words, 1, 0xff); });
	const int variables = std::min(game.getVariableCount(), 64);
	for (int variable = 1; variable <= variables; ++variable) {
		// Read and write share one guard: if the read is cut short, nothing is stored.
		guarded([&] { game.setVariable(variable, game.getVariable(variable) + 1); });
	}
	guarded([&] { game.inList(0, 1); });
	// Out-of-range numbers are fatal errors, never reads.
	guarded([&] { game.getObjectLocation(game.getObjectCount() + 1); });
	guarded([&] { game.getVariable(-1); });
	for (int msg : {0, 1, 2, 300})
		guarded([&] { game.readString(msg); });
	guarded([&] { game.restart(); });
	game.shouldRestart();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	std::vector<uint8_t> bytes(data, data + size);
	{
		Common::MemoryReadStream stream(bytes.data(), uint32_t(bytes.size()));
		Header header;
		guarded([&] { header.init(stream); });
	}
	// A fresh stream starts at byte 0 again, whatever the header test consumed. Declared before
	// the game, it is destroyed after it.
	Common::MemoryReadStream stream(bytes.data(), uint32_t(bytes.size()));
	Game game;
	bool loaded = false;
	guarded([&] { loaded = game.init(&stream); });
	// The flag stays false when loading is cut short, so only a game whose init returned true is
	// walked.
	if (loaded)
		walkGame(game);
	return 0;
}
