/*
 * Holds the constant tables of the draci detection module: its games, release rows and debug
 * channels, each closed by an end entry.
 */
#ifndef ENGINES_DRACI_DETECTION_TABLES_H
#define ENGINES_DRACI_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor draciGames[] = {
	{"draci", "Draci Historie"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription draciGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

// The ids are distinct powers of two, so a set of channels fits one bit mask; the next free id is
// 128.
static const DebugChannelInfo draciDebugChannels[] = {
	{1, "general", "Draci general debug info"},
	{2, "bytecode", "GPL bytecode instructions"},
	{4, "archiver", "BAR archiver debug info"},
	{8, "logic", "Game logic debug info"},
	{16, "animation", "Animation debug info"},
	{32, "sound", "Sound debug info"},
	{64, "walking", "Walking debug info"},
	{0, nullptr, nullptr}
};

#endif
