/*
 * Holds the constant data that ties SCI's settings, widgets and game options together. A
 * one-character code links an option to a target: the panel offers the option when the target's
 * stored GUI options contain that code. The option's configuration key then names both the setting
 * and its widget. Most lists here carry no length and are walked up to an end row, so new rows go
 * before it; the MIDI modes have no end row, because the panel walks them as a whole array.
 */
#ifndef ENGINES_SCI_DETECTION_TABLES_H
#define ENGINES_SCI_DETECTION_TABLES_H

// The SCI module's tables. Both the module and its options panel read
// them, so they are inline: one copy in the plugin for both.

#include "engines/advancedDetector.h"

namespace Sci {

// The generic identifiers come first. Each identifier stands as its own title.
inline constexpr PlainGameDescriptor sciGames[] = {
	{"sci", "sci"},
	{"sci-fanmade", "sci-fanmade"},
	{"astrochicken", "astrochicken"},
	{"christmas1988", "christmas1988"},
	{"iceman", "iceman"},
	{"camelot", "camelot"},
	{"funseeker", "funseeker"},
	{"hoyle1", "hoyle1"},
	{"hoyle2", "hoyle2"},
	{"kq4sci", "kq4sci"},
	{"laurabow", "laurabow"},
	{"lsl2", "lsl2"},
	{"lsl3", "lsl3"},
	{"mothergoose", "mothergoose"},
	{"pq2", "pq2"},
	{"qfg1", "qfg1"},
	{"sq3", "sq3"},
	{"qfg2", "qfg2"},
	{"kq1sci", "kq1sci"},
	{"castlebrain", "castlebrain"},
	{"christmas1990", "christmas1990"},
	{"cnick-lsl", "cnick-lsl"},
	{"cnick-kq", "cnick-kq"},
	{"cnick-laurabow", "cnick-laurabow"},
	{"cnick-longbow", "cnick-longbow"},
	{"cnick-sq", "cnick-sq"},
	{"ecoquest", "ecoquest"},
	{"fairytales", "fairytales"},
	{"hoyle3", "hoyle3"},
	{"jones", "jones"},
	{"kq5", "kq5"},
	{"longbow", "longbow"},
	{"lsl1sci", "lsl1sci"},
	{"lsl5", "lsl5"},
	{"mothergoose256", "mothergoose256"},
	{"msastrochicken", "msastrochicken"},
	{"pq1sci", "pq1sci"},
	{"pq3", "pq3"},
	{"sq1sci", "sq1sci"},
	{"sq4", "sq4"},
	{"christmas1992", "christmas1992"},
	{"ecoquest2", "ecoquest2"},
	{"freddypharkas", "freddypharkas"},
	{"hoyle4", "hoyle4"},
	{"inndemo", "inndemo"},
	{"kq6", "kq6"},
	{"laurabow2", "laurabow2"},
	{"qfg1vga", "qfg1vga"},
	{"qfg3", "qfg3"},
	{"sq5", "sq5"},
	{"islandbrain", "islandbrain"},
	{"lsl6", "lsl6"},
	{"pepper", "pepper"},
	{"slater", "slater"},
	{"gk1demo", "gk1demo"},
	{"qfg4demo", "qfg4demo"},
	{"pq4demo", "pq4demo"},
	{"catdate", "catdate"},
	{"gk1", "gk1"},
	{"pq4", "pq4"},
	{"qfg4", "qfg4"},
	{"hoyle5", "hoyle5"},
	{"hoyle5bridge", "hoyle5bridge"},
	{"hoyle5children", "hoyle5children"},
	{"hoyle5solitaire", "hoyle5solitaire"},
	{"chest", "chest"},
	{"gk2", "gk2"},
	{"kq7", "kq7"},
	{"kquestions", "kquestions"},
	{"lsl6hires", "lsl6hires"},
	{"mothergoosehires", "mothergoosehires"},
	{"phantasmagoria", "phantasmagoria"},
	{"pqswat", "pqswat"},
	{"shivers", "shivers"},
	{"sq6", "sq6"},
	{"torin", "torin"},
	{"lsl7", "lsl7"},
	{"lighthouse", "lighthouse"},
	{"phantasmagoria2", "phantasmagoria2"},
	{"rama", "rama"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
// File names may be relative paths ("PATCHES/0.fon").
inline constexpr ADGameDescription sciGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

// Subdirectory names that the module gives its base class, together with a scan depth of 3 and
// matching by relative path. The null ends the list, so a new name has to stand before it.
inline constexpr const char *sciDirectoryGlobs[] = {
	"avi",
	"english",
	"french",
	"german",
	"italian",
	"msg",
	"spanish",
	"patches",
	nullptr
};

// Each row pairs a GUI option code with a label, a tooltip and a configuration key. The codes are
// the digits and, after "9", the characters that follow it in ASCII, from ":" to "?". "2" is left
// out because it belongs to the MIDI-mode chooser: a row using it would appear whenever the
// chooser does. Row order is also the order in which the panel creates the check boxes and lays
// them out. Renaming a key cuts the option off from values already stored under the old one.
inline constexpr ADExtraGuiOptionsMap sciOptionsList[] = {
	{"6", {"Skip EGA dithering pass (full color backgrounds)", "Skip dithering pass in EGA games, graphics are shown with full colors", "disable_dithering", false}},
	{"7", {"Enable high resolution graphics", "Enable high resolution graphics/content", "enable_high_resolution_graphics", true}},
	{"8", {"Enable black-lined video", "Draw black lines over videos to increase their apparent sharpness", "enable_black_lined_video", false}},
	{"9", {"Use high-quality video scaling", "Use linear interpolation when upscaling videos, where possible", "enable_hq_video", true}},
	{";", {"Use high-quality \"LarryScale\" cel scaling", "Use special cartoon scaler for drawing character sprites", "enable_larryscale", true}},
	{"0", {"Prefer digital sound effects", "Prefer digital sound effects instead of synthesized ones", "prefer_digitalsfx", true}},
	{"1", {"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false}},
	{"3", {"Use CD audio", "Use CD audio instead of in-game audio, if available", "use_cdaudio", true}},
	{"4", {"Use Windows cursors", "Use the Windows cursors (smaller and monochrome) instead of the DOS ones", "windows_cursors", false}},
	{"5", {"Use silver cursors", "Use the alternate set of silver cursors instead of the normal golden ones", "silver_cursors", false}},
	{":", {"Enable content censoring", "Enable the game's built-in optional content censoring", "enable_censoring", false}},
	{"<", {"Upscale videos", "Upscale videos to double their size", "enable_video_upscale", true}},
	{"=", {"Use RGB rendering", "Use RGB rendering to improve screen transitions", "rgb_rendering", false}},
	{">", {"Use per-resource modified palettes", "Use custom per-resource palettes to improve visuals", "palette_mods", false}},
	{"?", {"Enable bearded musicians", "Enable graphics that were disabled for legal reasons", "enable_bearded_musicians", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

// The option panel's MIDI-mode chooser, shown when a game's GUI options
// carry this code. Each mode is stored in "midi_mode" as its tag.
inline constexpr char sciMidiModeGuiOption[] = "2";

// One entry of the MIDI-mode chooser. The label is translated for display and can be reworded
// freely.
struct SciMidiMode {
	const char *label;
	// This number is what the settings store, so changing it would give modes already saved
	// another meaning.
	int tag;
};

// The order here is that of the chooser, not of the tags: picking the second entry stores 2, and
// picking the third stores 1. Tag 0 is also the default the module registers for "midi_mode". Tag
// 1 has to agree with kFb01MidiModeTag in the options panel, which selects it for the older Yamaha
// setting.
inline constexpr SciMidiMode sciMidiModes[] = {
	{"Standard (GM / MT-32)", 0},
	{"Roland D-110 / D-10 / D-20", 2},
	{"Yamaha FB-01", 1}
};

// Each channel has a bit of its own, so that a mask can hold several at once: 5 would be Error and
// Graphics. The rows are not in numerical order: after Scripts (131072) comes Patcher (4194304),
// and the values from 262144 to 2097152 stand at the end. The last row is therefore not the
// highest; that is Game with 33554432, which makes 67108864 the next free bit. The row with 0 ends
// the list.
inline constexpr DebugChannelInfo sciDebugChannels[] = {
	{1, "Error", "Script error debugging"},
	{2, "Lists", "Lists and nodes debugging"},
	{4, "Graphics", "Graphics debugging"},
	{8, "Strings", "Strings debugging"},
	{16, "Memory", "Memory debugging"},
	{32, "Func", "Function parameter debugging"},
	{64, "Bresenham", "Bresenham algorithms debugging"},
	{128, "Sound", "Sound debugging"},
	{256, "Base", "Base Setter debugging"},
	{512, "Parser", "Parser debugging"},
	{1024, "Said", "Said specs debugging"},
	{2048, "File", "File I/O debugging"},
	{4096, "Time", "Time debugging"},
	{8192, "Room", "Room number debugging"},
	{16384, "Pathfinding", "Pathfinding debugging"},
	{32768, "DCL", "DCL inflate debugging"},
	{65536, "VM", "VM debugging"},
	{131072, "Scripts", "Notifies when scripts are unloaded"},
	{4194304, "Patcher", "Notifies when scripts or resources are patched"},
	{8388608, "Workarounds", "Notifies when workarounds are triggered"},
	{16777216, "Video", "Video (SEQ, VMD, RBT) debugging"},
	{33554432, "Game", "Debug calls from game scripts"},
	{262144, "GC", "Garbage Collector debugging"},
	{524288, "ResMan", "Resource manager debugging"},
	{1048576, "OnStartup", "Enter debugger at start of game"},
	{2097152, "DebugMode", "Enable game debug mode at start of game"},
	{0, nullptr, nullptr}
};

} // namespace Sci

#endif
