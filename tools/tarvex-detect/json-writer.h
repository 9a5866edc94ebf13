#ifndef TOOLS_TARVEX_DETECT_JSON_WRITER_H
#define TOOLS_TARVEX_DETECT_JSON_WRITER_H

// JSON written straight into a string, for the records a scan makes by the
// thousand, without building a document first. It writes exactly what the
// JSON library's dump (as dumpJson and dumpJsonLine of json-records.h call
// it) prints for the same values:
// the same indentation and separators, "[]" and "{}" for empty containers,
// the same escapes, and U+FFFD for bytes that are not valid UTF-8. Indented
// output may start at a depth, for a value that is part of a larger
// document written around it.
//
// The caller pairs each begin with its end and gives every member of an
// object a key first; the writer does not check.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TarvexDetect {

class JsonWriter {
public:
	enum Layout { kIndented, kOneLine };

	// Appends to `out`; indented by two per level, the first value being
	// `depth` levels in.
	JsonWriter(std::string &out, Layout layout, int depth = 0);

	void beginObject() { open('{'); }
	void endObject() { close('}'); }
	void beginArray() { open('['); }
	void endArray() { close(']'); }
	void key(std::string_view name);

	void string(std::string_view text);
	void number(int64_t value);
	void boolean(bool value);
	void null();
	void strings(const std::vector<std::string> &texts);

private:
	void open(char bracket);
	void close(char bracket);
	// What comes before a value: a separator and indentation inside an
	// array; nothing after a key.
	void beginValue();
	void newLine(size_t depth);

	std::string &_out;
	bool _indented;
	size_t _depth;
	// Per open container, whether it has a member yet.
	std::vector<bool> _filled;
	bool _afterKey = false;
};

// `text` as a JSON string, quotes included, appended to `out`.
void appendJsonString(std::string &out, std::string_view text);

} // namespace TarvexDetect

#endif
