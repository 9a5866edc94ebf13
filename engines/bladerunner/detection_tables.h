/*
 * Supplies the tables behind Blade Runner detection: titles by game id, player options and rows of
 * known releases. The detector's constructor takes all three, and each ends in a marker that stops
 * the walk over it.
 */
#ifndef ENGINES_BLADERUNNER_DETECTION_TABLES_H
#define ENGINES_BLADERUNNER_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

// A row added to the release table must use one of these ids.
static const PlainGameDescriptor bladerunnerGames[] = {
	{"bladerunner", "Blade Runner"},
	{"bladerunner-final", "Blade Runner with restored content"},
	{nullptr, nullptr}
};

// Each entry ties a flag to a label, a tooltip, a configuration key and a default, here false
// throughout; a release offers an option when its row carries that flag.
static const ADExtraGuiOptionsMap bladerunnerOptionsList[] = {
	{GUIO_GAMEOPTION1, {"Sitcom mode", "Game will add laughter after actor's line or narration", "sitcom", false}},
	{GUIO_GAMEOPTION2, {"Shorty mode", "Game will shrink the actors and make their voices high pitched", "shorty", false}},
	{GUIO_GAMEOPTION3, {"Frame limiter high performance mode", "This mode may result in high CPU usage! It avoids use of delayMillis() function.", "nodelaymillisfl", false}},
	{GUIO_GAMEOPTION4, {"Max frames per second limit", "This mode targets a maximum of 120 fps. When disabled, the game targets 60 fps", "frames_per_secondfl", false}},
	{GUIO_GAMEOPTION5, {"Disable McCoy's quick stamina drain", "When running, McCoy won't start slowing down as soon as the player stops clicking the mouse", "disable_stamina_drain", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

// Known releases; none is listed yet, so the module detects nothing.
static const ADGameDescription bladerunnerGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
