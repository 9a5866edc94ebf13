#ifndef ENGINES_DIRECTOR_DETECTION_TABLES_H
#define ENGINES_DIRECTOR_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of the Director table: the common record, then the title group
// (0 for a title, 1 for the single-movie test target, 2 for the all-movies
// test target) and the Director version times 100 (404 is 4.0.4).
struct DirectorGameRecord {
	ADGameDescription desc;
	uint32_t titleGroupId;
	uint16_t version;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField directorEngineFields[] = {
	AD_ENGINE_FIELD(DirectorGameRecord, titleGroupId),
	AD_ENGINE_FIELD(DirectorGameRecord, version),
	AD_ENGINE_FIELDS_END
};

// Generic and test targets first, then the titles made with Director.
static const PlainGameDescriptor directorGames[] = {
	{"director", "Macromedia Director Game"},
	{"directortest", "Macromedia Director Test Target"},
	{"directortest-all", "Macromedia Director All Movies Test Target"},
	{"theapartment", "The Apartment, Interactive demo"},
	{"dirmacromedia", "Macromedia Director"},
	{"dirmacromind", "MacroMind Director"},
	{"lingoexpo", "Director 4 Lingo Expo and Sample Titles"},
	{"flipper1", "The Three Worlds of Flipper & Lopaka"},
	{"dreidel", "DreidelLand: An Electronic Hanukah Treat"},
	{"pspice", "MicroSim PSpice"},
	{"vpeepshow", "Virtual Peep Show"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const DirectorGameRecord directorGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

// Folders of installed and CD copies that hold a title's movies.
static const char *const directoryGlobs[] = {
	"install", "l_zone", "win_data", "data", "gadget", "vnc", "vnc2", "program", "demodata", "media",
	"mvm", "module_1", "module_2", "simpdata", "simpsons", "dane", "datas", "daten", "source",
	"data_k", "data_1", "data_2", "numbers", "xtras", "files", "swanlake", "assets", "fjpc", "movies",
	"winroot", "setup", "program files", "tohd", "terzio", "flugzeuge bauen", "willyhau",
	"willyraumschiff", "demos", "blender", "bilder", "elk1", "endsoung", "gerhelp", "gervideo",
	"mausejagd mit ton", "music", "solos", "sounds", "startsnd", "duthelp", "dutvideo", "endsound",
	"muizen in 't hotel, geluid", "macos9", "macosx", "kripos", "strisser", "polis", "poliisi",
	"cd_data", "fusion macintosh folder", "oslo", "ojo2000", "stuff", "tooned", "content", "pcinst",
	"p2data", "p2media", "p3media", "annat", "bb", "fctdata", "fct", "dayfiles", "xmasfun",
	"95instal", "01", "freading", "fsetup", "english", "deutsch", "francais", "italiano",
	"xn--HD-g73avcj4g7a5726ctwzw3ca1i6i", "xn--HDG2-rw3c5o2dpa9kzb2170dd4tzyda5j4k",
	"xn--HDG3-rw3c5o2dpa9kzb2170dd4tzyda5j4k", "_files_", "popup", "alpha", "technik", "badday",
	"copy to hdd", "bdm", "dkyasp", "win_demo", "file", "mfile", "movie", "install_mac",
	"install_win", "copyto_hd", "alcohol 101", "audio", "print", "vids", "dir_data", "cd extra",
	"catalog", "hd", "scr", "scr_mov", "dicfiles", "docs", "anim", "lingo expo", "main", "toinstall",
	"pingucd", "instdata", "bellinin bikinit", "put me on your desktop", "abc", "123", "vlaams",
	"ned", "fl1", "flipper", "cipdemo", "cipher", "gems", "corel cd home", "the cassandra galleries",
	"nnnn", "knights", "birdmpc", "nemcina", "hdfiles", "creator", "32bit", "sd", "mac install",
	"slam dunk typing", "typing", "ceremony", "copytohd", "app", "settings", "xn--t8jo8k", "maccurio",
	"wincurio", "a.d.a.m. the inside story 1.1", "nine month miracle 1.0", "_setup", "bin",
	"adam resources", "material",
	nullptr
};

// Stand-alone test movies the fallback recognises by name, with the
// platform and version texts they stand for.
struct DirectorMovieName {
	const char *name;
	const char *platform;
	const char *version;
};

static const DirectorMovieName directorMovieNames[] = {
	{"d2-mac", "mac", "200"},
	{"d3-mac", "mac", "300"},
	{"d4-mac", "mac", "400"},
	{"d3-win", "win", "300"},
	{"d4-win", "win", "400"},
	{"director-movie", "win", "400"},
};

// The run-time engine's channels, in the order its debugger lists them.
static const DebugChannelInfo directorDebugChannels[] = {
	{65536, "32bpp", "Work in 32bpp mode"},
	{2, "compile", "Lingo Compilation"},
	{128, "compileonly", "Skip Lingo code execution"},
	{32768, "desktop", "Show the Classic Mac desktop"},
	{131072, "endvideo", "Fake that the end of video is reached setting"},
	{32, "events", "Event processing"},
	{512, "fast", "Fast (no delay) playback"},
	{4096, "fewframesonly", "Only run the first 10 frames"},
	{8, "images", "Image drawing"},
	{1, "lingoexec", "Lingo Execution"},
	{4, "loading", "Loading"},
	{2048, "nobytecode", "Do not execute Lscr bytecode"},
	{1024, "noloop", "Do not loop the playback"},
	{64, "parse", "Lingo code parsing"},
	{8192, "preprocess", "Lingo preprocessing"},
	{16384, "screenshot", "screenshot each frame"},
	{256, "slow", "Slow playback"},
	{16, "text", "Text rendering"},
	{0, nullptr, nullptr}
};

#endif
