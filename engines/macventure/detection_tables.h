#ifndef ENGINES_MACVENTURE_DETECTION_TABLES_H
#define ENGINES_MACVENTURE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace MacVenture {

static const PlainGameDescriptor macventureGames[] = {
	{"shadowgate", "Shadowgate"},
	{"deja_vu", "Deja Vu"},
	{"deja_vu2", "Deja Vu II"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const ADGameDescription macventureGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const DebugChannelInfo macventureDebugChannels[] = {
	{1, "main", "Engine state"},
	{2, "gui", "Gui"},
	{8, "text", "Text decoders and printers"},
	{4, "image", "Image decoders and renderers"},
	{16, "script", "Script engine"},
	{32, "sound", "Sound decoders"},
	{64, "container", "Containers"},
	{0, nullptr, nullptr}
};

} // namespace MacVenture

#endif
