#ifndef COMMON_LANGUAGE_H
#define COMMON_LANGUAGE_H

// Language codes as the detection tables store them. The numeric values are
// fixed (tables and settings carry them); the text codes are this host's.

#include "common/str.h"

namespace Common {

enum Language : int32_t {
	UNK_LANG = -1,
	kLangArabic = 0,
	kLangCatalan = 1,
	kLangCzech = 2,
	kLangDanish = 3,
	kLangGerman = 4,
	kLangEnglish = 5,
	kLangEnglishGB = 6,
	kLangEnglishUS = 7,
	kLangSpanish = 8,
	kLangBasque = 9,
	kLangFinnish = 10,
	kLangPersian = 11,
	kLangFrench = 12,
	kLangGreek = 13,
	kLangHebrew = 14,
	kLangCroatian = 15,
	kLangHungarian = 16,
	kLangItalian = 17,
	kLangJapanese = 18,
	kLangKorean = 19,
	kLangLatvian = 20,
	kLangDutchSecond = 21,
	kLangDutch = 22,
	kLangNorwegian = 23,
	kLangPolish = 24,
	kLangPortugueseBrazil = 25,
	kLangPortuguese = 26,
	kLangRussian = 27,
	kLangSwedish = 28,
	kLangSlovak = 29,
	kLangSerbian = 30,
	kLangTurkish = 31,
	kLangUkrainian = 32,
	kLangChinese = 33,
	kLangChineseSimplified = 34,
	kLangChineseTraditional = 35
};

// Text code to value ("de" gives kLangGerman), ignoring case; UNK_LANG when unknown.
TARVEX_API Language parseLanguage(const String &code);
// Value to text code; null for UNK_LANG and unknown values.
TARVEX_API const char *getLanguageCode(Language id);
// Value to its English name; "Unknown" for UNK_LANG and unknown values.
TARVEX_API const char *getLanguageDescription(Language id);

inline Language parseLanguage(const char *code) { return parseLanguage(String(code)); }
inline const char *getLanguageCode(int32_t id) { return getLanguageCode(static_cast<Language>(id)); }
inline const char *getLanguageDescription(int32_t id) { return getLanguageDescription(static_cast<Language>(id)); }

} // namespace Common

#endif
