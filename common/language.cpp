/*
 * Maps language values to text codes and English names, and codes back to values, by walking one
 * constant table from the top. A language is added by giving it a row here and a value in the
 * enum; the three public look-ups then find it.
 */
#include "common/language.h"

namespace Common {

namespace {

// The texts are string literals, so pointers handed out from a row stay valid for the whole run
// and must not be freed.
struct LanguageEntry {
	Language id;
	const char *code;
	const char *description;
};

// Text codes double as the language part of suggested target names.
const LanguageEntry kLanguages[] = {
	{kLangArabic, "ar", "Arabic"},
	{kLangCatalan, "ca", "Catalan"},
	{kLangCzech, "cz", "Czech"},
	{kLangDanish, "da", "Danish"},
	{kLangGerman, "de", "German"},
	{kLangEnglish, "en", "English"},
	{kLangEnglishGB, "gb", "English (United Kingdom)"},
	{kLangEnglishUS, "us", "English (United States)"},
	{kLangSpanish, "es", "Spanish"},
	{kLangBasque, "eu", "Basque"},
	{kLangFinnish, "fi", "Finnish"},
	{kLangPersian, "fa", "Persian"},
	{kLangFrench, "fr", "French"},
	{kLangGreek, "gr", "Greek"},
	{kLangHebrew, "he", "Hebrew"},
	{kLangCroatian, "hr", "Croatian"},
	{kLangHungarian, "hu", "Hungarian"},
	{kLangItalian, "it", "Italian"},
	{kLangJapanese, "jp", "Japanese"},
	{kLangKorean, "kr", "Korean"},
	{kLangLatvian, "lv", "Latvian"},
	{kLangDutchSecond, "nl2", "Dutch (second code)"},
	{kLangDutch, "nl", "Dutch"},
	{kLangNorwegian, "nb", "Norwegian"},
	{kLangPolish, "pl", "Polish"},
	{kLangPortugueseBrazil, "br", "Portuguese (Brazil)"},
	{kLangPortuguese, "pt", "Portuguese"},
	{kLangRussian, "ru", "Russian"},
	{kLangSwedish, "se", "Swedish"},
	{kLangSlovak, "sk", "Slovak"},
	{kLangSerbian, "sr", "Serbian"},
	{kLangTurkish, "tr", "Turkish"},
	{kLangUkrainian, "uk", "Ukrainian"},
	{kLangChinese, "zh", "Chinese"},
	{kLangChineseSimplified, "zh-cn", "Chinese (simplified)"},
	{kLangChineseTraditional, "zh-tw", "Chinese (traditional)"},
};

// No row carries UNK_LANG, so it ends in null like any value missing from the table.
const LanguageEntry *findLanguage(Language id) {
	for (const LanguageEntry &entry : kLanguages)
		if (entry.id == id)
			return &entry;
	return nullptr;
}

} // namespace

// The whole code has to match: "ZH-CN" gives kLangChineseSimplified, while "en-us" gives UNK_LANG,
// with no fallback to "en".
Language parseLanguage(const String &code) {
	for (const LanguageEntry &entry : kLanguages)
		if (code.equalsIgnoreCase(entry.code))
			return entry.id;
	return UNK_LANG;
}

const char *getLanguageCode(Language id) {
	const LanguageEntry *entry = findLanguage(id);
	// Callers must be ready for null here, unlike getLanguageDescription, which returns text for
	// every value.
	return entry ? entry->code : nullptr;
}

const char *getLanguageDescription(Language id) {
	const LanguageEntry *entry = findLanguage(id);
	return entry ? entry->description : "Unknown";
}

} // namespace Common
