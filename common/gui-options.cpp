/*
 * Translates between one-byte option codes and the words in which they are stored as text. wordOf
 * and codeOf are the two halves of that mapping: both consult the table first, then the numbered
 * game options, then the languages, then the hexadecimal form, so a change to one needs its
 * counterpart in the other. Parsing and describing walk their input item by item through these
 * helpers, while the music-driver conversion at the end builds codes directly from flag bits. No
 * state is kept between calls.
 */
#include "common/gui-options.h"
#include "common/language.h"

#include <cstdio>
#include <cstdlib>

namespace Common {

namespace {

struct CodeWord {
	unsigned char code;
	const char *word;
};

// Words of the stored "guioptions" text. Codes without a word here are
// stored as "code_XX" (two hexadecimal digits), so every code string
// survives a round trip.
const CodeWord kCodeWords[] = {
	{0x01, "opt01"}, {0x02, "opt02"}, {0x03, "noSpeech"}, {0x04, "opt04"},
	{0x05, "noMidi"}, {0x06, "opt06"}, {0x07, "music07"}, {0x09, "music09"},
	{0x0A, "music0A"}, {0x0C, "musicAmiga"}, {0x0E, "musicFmTowns"}, {0x0F, "musicPc98"},
	{0x10, "music10"}, {0x11, "music11"}, {0x12, "music12"}, {0x13, "opt13"},
	{0x1A, "mode1A"}, {0x1B, "mode1B"}, {0x1C, "mode1C"}, {0x1D, "modeAmiga"},
	{0x1E, "modeFmTowns"}, {0x1F, "mode1F"}, {0x20, "mode20"}, {0x24, "opt24"},
	{0x25, "opt25"}, {0x27, "opt27"},
	{0x40, "drvPcSpeaker"}, {0x41, "drvCms"}, {0x42, "drvPcjr"}, {0x43, "drvAdLib"},
	{0x44, "drvC64"}, {0x45, "drvAmiga"}, {0x46, "drvAppleIIgs"}, {0x47, "drvFmTowns"},
	{0x48, "drvPc98"}, {0x49, "drvSegaCd"}, {0x4A, "drvMidi"}, {0x4B, "drvMt32"}, {0x4C, "drvGm"},
};

const unsigned char kGameOptionFirst = 0x30;
const unsigned char kGameOptionLast = 0x3F;
const unsigned char kLanguageBase = 0x80;
const unsigned char kMusicDriverBase = 0x40;
// Language codes thus run from 0x80 to 0xA3 (0x80 + 35); wordOf writes 0xA4 as "code_A4".
const int kLanguageCount = 36;

String wordOf(unsigned char code) {
	for (const CodeWord &cw : kCodeWords)
		if (cw.code == code)
			return cw.word;
	if (code >= kGameOptionFirst && code <= kGameOptionLast)
		return String::format("gameOption%d", code - kGameOptionFirst + 1);
	if (code >= kLanguageBase && code < kLanguageBase + kLanguageCount) {
		const char *lang = getLanguageCode(static_cast<int32_t>(code - kLanguageBase));
		if (lang)
			return String("lang_") + lang;
	}
	return String::format("code_%02X", code);
}

// The code of one stored word, or -1 for a word this host does not know.
int codeOf(const String &word) {
	for (const CodeWord &cw : kCodeWords)
		if (word.equalsIgnoreCase(cw.word))
			return cw.code;
	if (word.hasPrefixIgnoreCase("gameOption")) {
		// Reads the digits after the 10 letters of the prefix: "gameOption16" gives 0x30 + 15 =
		// 0x3F, "gameOption17" fails the range test and "gameOption0001" the length test.
		int n = std::atoi(word.c_str() + 10);
		if (n >= 1 && n <= kGameOptionLast - kGameOptionFirst + 1 && word.size() <= 12)
			return kGameOptionFirst + n - 1;
		return -1;
	}
	if (word.hasPrefixIgnoreCase("lang_")) {
		Language lang = parseLanguage(word.substr(5));
		return lang == UNK_LANG ? -1 : kLanguageBase + lang;
	}
	if (word.hasPrefixIgnoreCase("code_") && word.size() == 7) {
		char *end = nullptr;
		long value = std::strtol(word.c_str() + 5, &end, 16);
		if (end && *end == '\0' && value > 0 && value < 256)
			return static_cast<int>(value);
	}
	return -1;
}

} // namespace

bool checkGameGUIOption(const String &option, const String &options) {
	return !option.empty() && options.contains(option[0]);
}

String parseGameGUIOptions(const String &text) {
	String codes;
	size_t pos = 0;
	while (pos < text.size()) {
		while (pos < text.size() && isSpace(text[pos]))
			++pos;
		size_t end = pos;
		while (end < text.size() && !isSpace(text[end]))
			++end;
		if (end > pos) {
			int code = codeOf(text.substr(pos, end - pos));
			// Unknown words (-1) are dropped and repeats keep their first place: "noMidi
			// gameOption2 noMidi" becomes the two bytes 0x05 0x31.
			if (code > 0 && !codes.contains(static_cast<char>(code)))
				codes += static_cast<char>(code);
		}
		pos = end;
	}
	return codes;
}

String getGameGUIOptionsDescription(const String &options) {
	String text;
	for (char c : options) {
		if (!text.empty())
			text += ' ';
		// Where char is signed, codes from 0x80 up are negative; without the cast they would not
		// convert portably to the ranges wordOf tests.
		text += wordOf(static_cast<unsigned char>(c));
	}
	return text;
}

String getGameGUIOptionsDescriptionLanguage(int32_t language) {
	if (language < 0 || language >= kLanguageCount || !getLanguageCode(language))
		return String();
	return String(static_cast<char>(kLanguageBase + language));
}

String mergeGameGUIOptions(const String &options, const String &add) {
	String merged(options);
	// Tests against the growing result, so a code repeated within `add` is also added once.
	for (char c : add)
		if (!merged.contains(c))
			merged += c;
	return merged;
}

} // namespace Common

Common::String MidiDriver::musicType2GUIO(uint32_t musicType) {
	Common::String codes;
	// Lowest bit first: AdLib (bit 3) with Midi (bit 10) gives 0x43 0x4A. Bits from kMusicTypeBits
	// up are ignored.
	for (int bit = 0; bit < kMusicTypeBits; ++bit)
		if (musicType & (1u << bit))
			codes += static_cast<char>(Common::kMusicDriverBase + bit);
	return codes;
}
