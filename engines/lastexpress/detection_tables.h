/*
 * Holds the constant data the Last Express detector is built from. Each array closes with its own
 * kind of end marker, so new entries go before it and no count is kept.
 */
#ifndef ENGINES_LASTEXPRESS_DETECTION_TABLES_H
#define ENGINES_LASTEXPRESS_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

namespace LastExpress {

static const PlainGameDescriptor lastexpressGames[] = {
	{"lastexpress", "The Last Express"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription lastexpressGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const char lastexpressDefaultGuiOptions[] = {Common::kGuiCode01, Common::kGuiCode04, '\0'};

static const char *const lastexpressDirectoryGlobs[] = {
	"data",
	nullptr
};

// Each channel is a separate bit, from 1 to 256, so several fit in one mask: Graphics with Sound
// is 1 + 8 = 9.
static const DebugChannelInfo lastexpressDebugChannels[] = {
	{1, "Graphics", "Debug graphics & animation/sequence playback"},
	{2, "Resource", "Debug resource management"},
	{4, "Cursor", "Debug cursor handling"},
	{8, "Sound", "Debug sound playback"},
	{16, "Subtitle", "Debug subtitles"},
	{32, "Savegame", "Debug savegames"},
	{64, "Logic", "Debug logic"},
	{128, "Scenes", "Debug scenes & hotspots"},
	{256, "Unknown", "Debug unknown data"},
	{0, nullptr, nullptr}
};

} // namespace LastExpress

#endif
