// The settings document that `add` and `panel` edit in place: a text
// loaded, then edited by a series of operations the input gives, saved and
// loaded again.
//
// Input: a 16-bit length and that many bytes of text, then operations of
// an op byte and its texts. The op byte's low two bits choose setKey,
// removeKey or addSection; bit 2 takes the section, bit 3 the key, from the
// names the document holds (by the next byte) instead of from the input.
// Each text is a length byte and its bytes: line breaks, white space at
// either end, '=', '[' and bytes that are not UTF-8 all come through.
//
// Properties: the document loads exactly when INIFile loads the text, reads
// as INIFile reads it (sections, keys and values, in order), and saves an
// unedited text back byte for byte. Edits are followed on an INIFile, the
// reference for what the document must read as: a name that cannot be read
// back is refused, a value that holds no line break and no white space at
// either end reads back exactly as set, and any other value reads back as the
// settings file holds it (line breaks as spaces, trimmed). What is saved
// loads again, reads as the reference, saves to the same text, and reads the
// same with INIFile.

#include "common/ini-document.h"
#include "common/ini-file.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdlib>

using namespace FuzzSupport;
using Common::INIDocument;
using Common::INIFile;
using Common::String;

namespace {

void require(bool property) {
	if (!property)
		std::abort();
}

bool sameView(const INIDocument &document, const INIFile &reference) {
	const Common::Array<String> sections = document.getSectionNames();
	const auto &expected = reference.getSections();
	if (sections.size() != expected.size())
		return false;
	for (size_t s = 0; s < sections.size(); ++s) {
		if (sections[s] != expected[s].name)
			return false;
		const Common::Array<String> keys = document.getKeys(sections[s]);
		if (keys.size() != expected[s].keys.size())
			return false;
		for (size_t k = 0; k < keys.size(); ++k) {
			String value;
			if (keys[k] != expected[s].keys[k].key || !document.getKey(keys[k], sections[s], value) ||
			    value != expected[s].keys[k].value)
				return false;
		}
	}
	return true;
}

// How the settings file holds a value: one line, no white space at either end.
String asHeld(const String &value) {
	String held(value);
	for (size_t i = 0; i < held.size(); ++i)
		if (held[i] == '\n' || held[i] == '\r')
			held.setChar(' ', i);
	held.trim();
	return held;
}

String textOf(Cursor &cursor) {
	const std::string text = cursor.text(64);
	return String(text);
}

String sectionOf(Cursor &cursor, bool held, const INIDocument &document) {
	if (!held)
		return textOf(cursor);
	const Common::Array<String> names = document.getSectionNames();
	const uint8_t pick = cursor.byte();
	return names.empty() ? String("s") : names[pick % names.size()];
}

String keyOf(Cursor &cursor, bool held, const INIDocument &document, const String &section) {
	if (!held)
		return textOf(cursor);
	const Common::Array<String> keys = document.getKeys(section);
	const uint8_t pick = cursor.byte();
	return keys.empty() ? String("k") : keys[pick % keys.size()];
}

void edit(Cursor &cursor, INIDocument &document, INIFile &reference) {
	const uint8_t op = cursor.byte();
	const String section = sectionOf(cursor, op & 4, document);
	switch (op % 4) {
	case 0:
	case 1: {
		const String key = keyOf(cursor, op & 8, document, section);
		const String value = textOf(cursor);
		const bool writable = INIFile::isValidKeyName(key) && INIFile::isValidSectionName(section);
		require(document.setKey(key, section, value) == writable);
		if (!writable)
			return;
		reference.setKey(key, section, asHeld(value));
		String stored;
		require(document.getKey(key, section, stored) && stored == asHeld(value));
		require(!INIDocument::holdsExactly(value) || stored == value);
		return;
	}
	case 2: {
		const String key = keyOf(cursor, op & 8, document, section);
		document.removeKey(key, section);
		reference.removeKey(key, section);
		String ignored;
		require(!document.getKey(key, section, ignored));
		return;
	}
	default: {
		const bool writable = INIFile::isValidSectionName(section);
		require(document.addSection(section) == writable);
		if (writable)
			reference.addSection(section);
		return;
	}
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	const size_t length = std::min<size_t>(cursor.u16(), cursor.restSize());
	const String text(reinterpret_cast<const char *>(cursor.restData()), length);
	for (size_t i = 0; i < length; ++i)
		cursor.byte();

	INIFile reference;
	INIDocument document;
	const bool loaded = document.loadFromString(text);
	require(loaded == reference.loadFromString(text));
	if (!loaded) {
		require(document.errorLine() == reference.errorLine() && document.errorText() == reference.errorText());
		require(document.getSectionNames().empty());
		return 0;
	}
	require(document.toString() == text);
	require(sameView(document, reference));

	for (int edits = 0; cursor.restSize() && edits < 64; ++edits)
		edit(cursor, document, reference);
	require(sameView(document, reference));

	const String saved = document.toString();
	INIDocument again;
	require(again.loadFromString(saved));
	require(sameView(again, reference));
	require(again.toString() == saved);
	INIFile reread;
	require(reread.loadFromString(saved));
	require(sameView(again, reread));
	return 0;
}
