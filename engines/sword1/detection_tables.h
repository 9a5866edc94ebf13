#ifndef ENGINES_SWORD1_DETECTION_TABLES_H
#define ENGINES_SWORD1_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/game.h"

#include <cstdint>

static const PlainGameDescriptor sword1GameList[] = {
	{"sword1", "Broken Sword: The Shadow of the Templars"},
	{"sword1demo", "Broken Sword: The Shadow of the Templars (Demo)"},
	{"sword1mac", "Broken Sword: The Shadow of the Templars (Mac)"},
	{"sword1macdemo", "Broken Sword: The Shadow of the Templars (Mac demo)"},
	{"sword1psx", "Broken Sword: The Shadow of the Templars (PlayStation)"},
	{"sword1psxdemo", "Broken Sword: The Shadow of the Templars (PlayStation demo)"},
	{nullptr, nullptr}
};

// Positions in swordFileNames; each one owns a flag while a directory is scanned.
enum SwordFileIndex {
	kSwordResRif = 0,
	kGeneralClu = 1,
	kCompactsClu = 2,
	kScriptsClu = 3,
	kGeneralClm = 4,
	kCompactsClm = 5,
	kScriptsClm = 6,
	kParis2Clm = 7,
	k1m14aWav = 8,
	kMacDemoScriptsClm = 9,
	kTrainPlx = 10,
	kSpeechDat = 11,
	kTunesDat = 12,
	kSwordFileCount = 13
};

// The files that tell the editions apart. The Macintosh demo is recognised
// by the same scripts file as the full Macintosh game, so that name appears
// twice and both of its flags are always set together.
static const char *const swordFileNames[kSwordFileCount] = {
	"swordres.rif",
	"general.clu",
	"compacts.clu",
	"scripts.clu",
	"general.clm",
	"compacts.clm",
	"scripts.clm",
	"paris2.clm",
	"1m14a.wav",
	"scripts.clm",
	"train.plx",
	"speech.dat",
	"tunes.dat"
};

// Subdirectories of a game directory that may hold marker files.
static const char *const swordDirectoryNames[] = {"clusters", "music", "speech", "english", "italian"};

constexpr uint32_t swordMarker(SwordFileIndex index) { return uint32_t(1) << index; }

constexpr uint32_t kSwordPcDataSet =
	swordMarker(kSwordResRif) | swordMarker(kGeneralClu) | swordMarker(kCompactsClu) | swordMarker(kScriptsClu);
constexpr uint32_t kSwordMacDataSet =
	swordMarker(kSwordResRif) | swordMarker(kGeneralClm) | swordMarker(kCompactsClm) | swordMarker(kScriptsClm) | swordMarker(kParis2Clm);

// One edition and the marker files it needs, as a mask of swordMarker bits.
struct Sword1EditionRule {
	uint32_t requiredMarkers;
	const char *gameId;
};

// Tried in order; the first rule whose markers are all present names the
// edition. The demo and the PlayStation copies carry the whole PC data set,
// so their extra markers are tested before the full PC game.
static const Sword1EditionRule sword1EditionRules[] = {
	{kSwordPcDataSet | swordMarker(k1m14aWav), "sword1demo"},
	{kSwordPcDataSet | swordMarker(kTrainPlx), "sword1psx"},
	{kSwordPcDataSet | swordMarker(kSpeechDat) | swordMarker(kTunesDat), "sword1psxdemo"},
	{kSwordPcDataSet, "sword1"},
	{kSwordMacDataSet, "sword1mac"},
	{swordMarker(kSwordResRif) | swordMarker(kMacDemoScriptsClm), "sword1macdemo"},
	{0, nullptr}
};

// The languages every edition offers to choose from, in the order shown.
static const Common::Language sword1Languages[] = {
	Common::kLangEnglish,
	Common::kLangGerman,
	Common::kLangFrench,
	Common::kLangItalian,
	Common::kLangSpanish,
	Common::kLangPortugueseBrazil,
	Common::kLangCzech,
	Common::kLangHebrew
};

#endif
