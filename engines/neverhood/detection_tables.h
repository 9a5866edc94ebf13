#ifndef ENGINES_NEVERHOOD_DETECTION_TABLES_H
#define ENGINES_NEVERHOOD_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

static const PlainGameDescriptor neverhoodGames[] = {
	{"neverhood", "The Neverhood Chronicles"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const ADGameDescription neverhoodGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const char neverhoodDefaultGuiOptions[] = {Common::kGuiCode01, Common::kGuiCodeNoMidi, '\0'};

// Every copy offers the same options, whatever its table row says.
static const ExtraOptionInfo neverhoodExtraOptions[] = {
	{"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false},
	{"Skip the Hall of Records storyboard scenes", "Allows the player to skip past the Hall of Records storyboard scenes", "skiphallofrecordsscenes", false},
	{"Scale the making of videos to full screen", "Scale the making of videos, so that they use the whole screen", "scalemakingofvideos", false},
	{nullptr, nullptr, nullptr, false}
};

#endif
