#ifndef ENGINES_SWORD2_DETECTION_TABLES_H
#define ENGINES_SWORD2_DETECTION_TABLES_H

#include "engines/game.h"

#include <cstdint>

enum Sword2EditionFlags : uint32_t {
	kSword2FullGame = 0,
	kSword2Demo = 0x1,
	kSword2SpanishDemo = 0x2
};

// One edition and the file that identifies it.
struct Sword2GameEdition {
	const char *gameId;
	const char *description;
	uint32_t editionFlags;
	const char *markerFile;
};

// A file only the full game carries; it tells the game from the demos that
// share their markers with it.
static const char sword2FullGameMarker[] = "paris.clu";

static const Sword2GameEdition sword2GameTable[] = {
	{"sword2", "Broken Sword II: The Smoking Mirror", kSword2FullGame, "players.clu"},
	{"sword2alt", "Broken Sword II: The Smoking Mirror (alt)", kSword2FullGame, "r2ctlns.ocx"},
	{"sword2psx", "Broken Sword II: The Smoking Mirror (PlayStation)", kSword2FullGame, "screens.clu"},
	{"sword2psxdemo", "Broken Sword II: The Smoking Mirror (PlayStation/Demo)", kSword2Demo, "screens.clu"},
	{"sword2demo", "Broken Sword II: The Smoking Mirror (Demo)", kSword2Demo, "players.clu"},
	{"sword2demo-es", "Broken Sword II: The Smoking Mirror (Spanish/Demo)", kSword2Demo | kSword2SpanishDemo, "vielogo.tga"},
	{nullptr, nullptr, 0, nullptr}
};

static const ExtraOptionInfo sword2ExtraOptions[] = {
	{"Show object labels", "Show labels for objects on mouse hover", "object_labels", false},
	{nullptr, nullptr, nullptr, false}
};

#endif
