/*
 * Prints JSON piece by piece into a string owned by the caller. Every value and key passes through
 * beginValue(), which decides on comma and line break from two pieces of state: _filled, a stack
 * with one flag per open container, and _afterKey, set between a key and its value.
 */
#include "tools/tarvex-detect/json-writer.h"

#include "tools/tarvex-detect/printable.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace TarvexDetect {

namespace {

// Has to equal the indent that dumpJson passes to the library.
const size_t kIndentStep = 2;

bool needsEscape(unsigned char byte) {
	return byte < 0x20 || byte == '"' || byte == '\\';
}

// The escapes of the JSON library the other records are printed with.
void appendEscaped(std::string &out, unsigned char byte) {
	static const char kDigits[] = "0123456789abcdef";
	switch (byte) {
	case '\b':
		out += "\\b";
		return;
	case '\t':
		out += "\\t";
		return;
	case '\n':
		out += "\\n";
		return;
	case '\f':
		out += "\\f";
		return;
	case '\r':
		out += "\\r";
		return;
	case '"':
		out += "\\\"";
		return;
	case '\\':
		out += "\\\\";
		return;
	default:
		out += "\\u00";
		out += kDigits[byte >> 4];
		out += kDigits[byte & 0x0F];
		return;
	}
}

} // namespace

void appendJsonString(std::string &out, std::string_view text) {
	// Pure ASCII is valid UTF-8, so such text skips the validity check.
	const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
	if (!ascii && !isValidUtf8(text)) {
		// Where invalid bytes are replaced, and how the bytes around them
		// are kept, is the JSON library's to say.
		using Json = nlohmann::ordered_json;
		out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
		return;
	}
	out += '"';
	// Start of the run not yet copied. For a"b the quote at 1 copies "a", adds the escape and
	// moves the start to 2; the final append copies "b".
	size_t plain = 0;
	for (size_t at = 0; at < text.size(); ++at) {
		const unsigned char byte = static_cast<unsigned char>(text[at]);
		if (!needsEscape(byte))
			continue;
		out.append(text, plain, at - plain);
		appendEscaped(out, byte);
		plain = at + 1;
	}
	out.append(text, plain, text.size() - plain);
	out += '"';
}

JsonWriter::JsonWriter(std::string &out, Layout layout, int depth)
	: _out(out), _indented(layout == kIndented), _depth(static_cast<size_t>(std::max(0, depth))) {}

void JsonWriter::newLine(size_t depth) {
	_out += '\n';
	_out.append(depth * kIndentStep, ' ');
}

// In an indented array, 1 and 2 come out as "[", line break, "  1,", line break, "  2". A value
// outside any container gets neither comma nor indentation.
void JsonWriter::beginValue() {
	if (_afterKey) {
		_afterKey = false;
		return;
	}
	if (_filled.empty())
		return;
	if (_filled.back())
		_out += ',';
	_filled.back() = true;
	if (_indented)
		newLine(_depth + _filled.size());
}

void JsonWriter::key(std::string_view name) {
	beginValue();
	appendJsonString(_out, name);
	_out += _indented ? ": " : ":";
	_afterKey = true;
}

void JsonWriter::open(char bracket) {
	beginValue();
	_out += bracket;
	_filled.push_back(false);
}

void JsonWriter::close(char bracket) {
	// The flag is popped before the line break, so the bracket lines up with the line that opened
	// the container. An empty container stays "[]".
	const bool filled = _filled.back();
	_filled.pop_back();
	if (filled && _indented)
		newLine(_depth + _filled.size());
	_out += bracket;
}

void JsonWriter::string(std::string_view text) {
	beginValue();
	appendJsonString(_out, text);
}

void JsonWriter::number(int64_t value) {
	beginValue();
	_out += std::to_string(value);
}

void JsonWriter::boolean(bool value) {
	beginValue();
	_out += value ? "true" : "false";
}

void JsonWriter::null() {
	beginValue();
	_out += "null";
}

void JsonWriter::strings(const std::vector<std::string> &texts) {
	beginArray();
	for (const std::string &text : texts)
		string(text);
	endArray();
}

} // namespace TarvexDetect
