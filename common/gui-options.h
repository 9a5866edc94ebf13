#ifndef COMMON_GUI_OPTIONS_H
#define COMMON_GUI_OPTIONS_H

// GUI-option codes: one byte each, strung together without separators.
//
// 0x01 to 0x27  engine-independent codes (the named constants below);
// 0x30 to 0x3F  game options 1 to 16 ("0" to "?"), switched on per engine;
// 0x40 to 0x4C  music drivers, one per music-driver flag bit (MidiDriver);
// 0x80 + L      "the game speaks language L" (getGameGUIOptionsDescriptionLanguage).
//
// A target stores its codes in the setting "guioptions" as words separated
// by spaces (getGameGUIOptionsDescription), which parseGameGUIOptions reads back.

#include "common/str.h"

namespace Common {

enum : char {
	kGuiCode01 = 0x01,
	kGuiCode02 = 0x02,
	kGuiCodeNoSpeech = 0x03,
	kGuiCode04 = 0x04,
	kGuiCodeNoMidi = 0x05,
	kGuiCode06 = 0x06,
	kGuiCodeMusic07 = 0x07,
	kGuiCodeMusic09 = 0x09,
	kGuiCodeMusic0A = 0x0A,
	kGuiCodeMusicAmiga = 0x0C,
	kGuiCodeMusicFmTowns = 0x0E,
	kGuiCodeMusicPc98 = 0x0F,
	kGuiCodeMusic10 = 0x10,
	kGuiCodeMusic11 = 0x11,
	kGuiCodeMusic12 = 0x12,
	kGuiCode13 = 0x13,
	kGuiCodeMode1A = 0x1A,
	kGuiCodeMode1B = 0x1B,
	kGuiCodeMode1C = 0x1C,
	kGuiCodeModeAmiga = 0x1D,
	kGuiCodeModeFmTowns = 0x1E,
	kGuiCodeMode1F = 0x1F,
	kGuiCodeMode20 = 0x20,
	kGuiCode24 = 0x24,
	kGuiCode25 = 0x25,
	kGuiCode27 = 0x27,
	kGuiCodeGameOption1 = 0x30,
	kGuiCodeGameOption2 = 0x31,
	kGuiCodeGameOption3 = 0x32,
	kGuiCodeGameOption4 = 0x33,
	kGuiCodeGameOption5 = 0x34,
	kGuiCodeGameOption6 = 0x35,
	kGuiCodeGameOption7 = 0x36,
	kGuiCodeGameOption8 = 0x37,
	kGuiCodeGameOption9 = 0x38,
	kGuiCodeGameOption10 = 0x39,
	kGuiCodeGameOption11 = 0x3A,
	kGuiCodeGameOption12 = 0x3B,
	kGuiCodeGameOption13 = 0x3C,
	kGuiCodeGameOption14 = 0x3D,
	kGuiCodeGameOption15 = 0x3E,
	kGuiCodeGameOption16 = 0x3F
};

// Code strings usable in table initialisers, e.g. GUIO2(GUIO_NOSPEECH, GUIO_NOMIDI).
#define GUIO_NOSPEECH "\x03"
#define GUIO_NOMIDI "\x05"
#define GUIO_GAMEOPTION1 "0"
#define GUIO_GAMEOPTION2 "1"
#define GUIO_GAMEOPTION3 "2"
#define GUIO_GAMEOPTION4 "3"
#define GUIO_GAMEOPTION5 "4"
#define GUIO_GAMEOPTION6 "5"
#define GUIO_GAMEOPTION7 "6"
#define GUIO_GAMEOPTION8 "7"
#define GUIO_GAMEOPTION9 "8"
#define GUIO_GAMEOPTION10 "9"
#define GUIO_GAMEOPTION11 ":"
#define GUIO_GAMEOPTION12 ";"
#define GUIO_GAMEOPTION13 "<"
#define GUIO_GAMEOPTION14 "="
#define GUIO_GAMEOPTION15 ">"
#define GUIO_GAMEOPTION16 "?"

// Whether the code (the first byte of `option`) is among the codes of `options`.
TARVEX_API bool checkGameGUIOption(const String &option, const String &options);
// The codes of a stored "guioptions" text; unknown words are skipped.
TARVEX_API String parseGameGUIOptions(const String &text);
// The stored text of a code string (the inverse of parseGameGUIOptions).
TARVEX_API String getGameGUIOptionsDescription(const String &options);
// The one code that says "the game speaks this language"; "" for UNK_LANG.
TARVEX_API String getGameGUIOptionsDescriptionLanguage(int32_t language);
// Adds the codes of `add` that `options` lacks, in order.
TARVEX_API String mergeGameGUIOptions(const String &options, const String &add);

} // namespace Common

// Music drivers a game's music can be played with, as flag bits. The host
// turns them into GUI-option codes 0x40 + bit.
class TARVEX_API MidiDriver {
public:
	enum MusicType : uint32_t {
		kMusicNone = 0,
		kMusicPCSpeaker = 1 << 0,
		kMusicCMS = 1 << 1,
		kMusicPCjr = 1 << 2,
		kMusicAdLib = 1 << 3,
		kMusicC64 = 1 << 4,
		kMusicAmiga = 1 << 5,
		kMusicAppleIIGS = 1 << 6,
		kMusicFMTowns = 1 << 7,
		kMusicPC98 = 1 << 8,
		kMusicSegaCD = 1 << 9,
		kMusicMidi = 1 << 10,
		kMusicPreferMT32 = 1 << 11,
		kMusicPreferGM = 1 << 12
	};
	static const int kMusicTypeBits = 13;

	static Common::String musicType2GUIO(uint32_t musicType);
};

#endif
