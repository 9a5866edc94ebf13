/*
 * Lists the numbers of languages, platforms and GUI options with their text codes and
 * descriptions, as JSON or as aligned text. Each list is found by probing a range of numbers and
 * keeping those that the common code has a text for, so an entry added there within the range
 * shows up here by itself. listCodes() picks the form, and codesToJson() and printCodes() draw on
 * the same three list builders, so both forms hold the same entries.
 */
#include "tools/tarvex-detect/codes.h"

#include "common/gui-options.h"
#include "common/language.h"
#include "common/platform.h"
#include "tools/tarvex-detect/standard-output.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace TarvexDetect {

namespace {

struct Code {
	int number;
	std::string code;
	std::string description;
};

// Beyond every number the vocabularies use; numbers without a text code are skipped.
const int kVocabularyLimit = 256;

std::vector<Code> languages() {
	std::vector<Code> codes;
	// Starts at 0, so -1, the number for none, gets no entry; the titles in printCodes() mention
	// it instead.
	for (int number = 0; number < kVocabularyLimit; ++number)
		if (Common::getLanguageCode(number))
			codes.push_back(Code{number, Common::getLanguageCode(number), Common::getLanguageDescription(number)});
	return codes;
}

std::vector<Code> platforms() {
	std::vector<Code> codes;
	for (int number = 0; number < kVocabularyLimit; ++number)
		if (Common::getPlatformCode(number))
			codes.push_back(Code{number, Common::getPlatformCode(number), Common::getPlatformDescription(number)});
	return codes;
}

struct CodeMeaning {
	unsigned char code;
	const char *description;
};

const CodeMeaning kGuiMeanings[] = {
	{0x03, "the copy has no speech"},
	{0x05, "the copy has no MIDI music to choose a driver for"},
	{0x07, "a music-driver choice"},
	{0x09, "a music-driver choice"},
	{0x0A, "a music-driver choice"},
	{0x0C, "the music choice of Amiga copies"},
	{0x0E, "the music choice of FM-Towns copies"},
	{0x0F, "the music choice of PC-98 copies"},
	{0x10, "a music choice bound to one platform"},
	{0x11, "a music-driver choice"},
	{0x12, "a music-driver choice"},
	{0x1A, "a mode choice"},
	{0x1B, "a mode choice"},
	{0x1C, "a mode choice"},
	{0x1D, "the mode choice of Amiga copies"},
	{0x1E, "the mode choice of FM-Towns copies"},
	{0x1F, "a mode choice of PC-98 copies"},
	{0x20, "a mode choice of PC-98 copies"},
	{0x40, "music driver: PC speaker"},
	{0x41, "music driver: CMS"},
	{0x42, "music driver: PCjr"},
	{0x43, "music driver: AdLib"},
	{0x44, "music driver: C64"},
	{0x45, "music driver: Amiga"},
	{0x46, "music driver: Apple IIGS"},
	{0x47, "music driver: FM-Towns"},
	{0x48, "music driver: PC-98"},
	{0x49, "music driver: Sega CD"},
	{0x4A, "music driver: MIDI"},
	{0x4B, "music: prefer MT-32"},
	{0x4C, "music: prefer General MIDI"},
};

const unsigned char kGameOptionFirst = 0x30;
const unsigned char kGameOptionLast = 0x3F;
const unsigned char kLanguageBase = 0x80;

// Tries the table, then the two ranges whose text is computed, then a general phrase, so that
// every code gets a description.
std::string guiMeaning(unsigned char code) {
	for (const CodeMeaning &meaning : kGuiMeanings) {
		if (meaning.code == code)
			return meaning.description;
	}
	// Game options count from 1: 0x30 gives option 1 and 0x3F gives option 16.
	if (code >= kGameOptionFirst && code <= kGameOptionLast)
		return "switches on the engine's extra game option " + std::to_string(code - kGameOptionFirst + 1);
	// The code is the language's number plus 0x80, so 0x85 means language 5. A code whose number
	// has no language falls through to the general phrase.
	if (code >= kLanguageBase && Common::getLanguageCode(code - kLanguageBase))
		return std::string("the game speaks ") + Common::getLanguageDescription(code - kLanguageBase);
	return "an option code of the host";
}

// Every code byte the stored "guioptions" text has a word for.
std::vector<Code> guiOptions() {
	std::vector<Code> codes;
	for (int number = 1; number < 256; ++number) {
		std::string word = Common::getGameGUIOptionsDescription(Common::String(static_cast<char>(number))).std();
		// rfind() from position 0 tests the prefix alone. Words that begin with code_ are left out
		// of the list.
		if (word.rfind("code_", 0) == 0)
			continue;
		codes.push_back(Code{number, word, guiMeaning(static_cast<unsigned char>(number))});
	}
	return codes;
}

Json listToJson(const std::vector<Code> &codes) {
	Json list = Json::array();
	for (const Code &code : codes)
		list.push_back(Json{{"number", code.number}, {"code", code.code}, {"description", code.description}});
	return list;
}

std::string hexNumber(int number) {
	// Room for "0x", five digits and the terminator; the codes listed here need two digits, as in
	// 0x0A for 10.
	char buffer[8];
	std::snprintf(buffer, sizeof(buffer), "0x%02X", number);
	return buffer;
}

void printList(std::ostream &out, const char *title, const std::vector<Code> &codes, bool hex) {
	out << title << '\n';
	// The longest code sets the column width, so the widths must all be known before the first
	// line is printed.
	size_t width = 0;
	for (const Code &code : codes)
		width = std::max(width, code.code.size());
	for (const Code &code : codes) {
		std::string number = hex ? hexNumber(code.number) : std::to_string(code.number);
		// Right-aligns the number in four columns, which a form like 0x0A fills exactly; std::min
		// keeps the unsigned subtraction from wrapping for a longer one. At least two spaces
		// follow each code.
		out << "  " << std::string(4 - std::min<size_t>(4, number.size()), ' ') << number << "  " << code.code
		    << std::string(width - code.code.size() + 2, ' ') << code.description << '\n';
	}
}

} // namespace

Json codesToJson() {
	return Json{{"languages", listToJson(languages())},
	            {"platforms", listToJson(platforms())},
	            {"guiOptions", listToJson(guiOptions())}};
}

void printCodes(std::ostream &out) {
	printList(out, "Languages (-1: none)", languages(), false);
	out << '\n';
	printList(out, "Platforms (-1: none)", platforms(), false);
	out << '\n';
	printList(out, "GUI options", guiOptions(), true);
}

namespace {

int listCodes(const GlobalOptions &global, const PluginList &) {
	if (global.json) {
		writeStandardOutput(dumpJson(codesToJson()) + '\n');
	} else {
		// The text is gathered in memory so that it leaves through writeStandardOutput(), as the
		// JSON does, and not through a stream of its own.
		std::ostringstream text;
		printCodes(text);
		writeStandardOutput(text.str());
	}
	return kExitSuccess;
}

} // namespace

// A const object at namespace scope is local to its source file by default; the extern declaration
// in codes.h is what lets the command table refer to this row.
const CommandRow kCodesCommand = {
	"codes", "List the language, platform and GUI-option codes",
	"The numbers that JSON game records and detection tables use, with the text\n"
	"codes that settings store and a description of each.\n"
	"JSON: {\"languages\": [{\"number\", \"code\", \"description\"}, ...], \"platforms\": [...],\n"
	"  \"guiOptions\": [...]}",
	CommandNeeds::kNothing, kExitSuccess, withoutOptions<listCodes>};

} // namespace TarvexDetect
