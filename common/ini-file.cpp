#include "common/ini-file.h"

#include "common/stream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Common {

namespace {

// Settings and project files are small; anything bigger is not one of them.
const off_t kMaxFileSize = 64 * 1024 * 1024;

String trimmed(const String &text) {
	String result(text);
	result.trim();
	return result;
}

bool hasLineBreak(const String &text) {
	return text.contains('\n') || text.contains('\r');
}

// The whole contents of a regular file, read without ever opening anything
// else (a FIFO would block, a device could be endless).
bool readRegularFile(const String &path, std::string &contents, String &reason) {
	struct stat st;
	if (::stat(path.c_str(), &st) != 0) {
		reason = std::strerror(errno);
		return false;
	}
	if (!S_ISREG(st.st_mode)) {
		reason = "not a regular file";
		return false;
	}
	const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
	if (fd < 0) {
		reason = std::strerror(errno);
		return false;
	}
	bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
	if (!ok)
		reason = "not a regular file";
	else if (st.st_size > kMaxFileSize) {
		reason = "file too large";
		ok = false;
	}
	char buffer[8192];
	while (ok) {
		const ssize_t got = ::read(fd, buffer, sizeof(buffer));
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0) {
			reason = std::strerror(errno);
			ok = false;
		} else if (got == 0) {
			break;
		} else if (contents.size() + static_cast<size_t>(got) > static_cast<size_t>(kMaxFileSize)) {
			reason = "file too large";
			ok = false;
		} else {
			contents.append(buffer, static_cast<size_t>(got));
		}
	}
	::close(fd);
	return ok;
}

} // namespace

// Turns lines into sections, one line at a time, remembering where it failed.
class INIFile::LineParser {
public:
	explicit LineParser(INIFile &ini) : _ini(ini) {}

	bool feed(const String &rawLine) {
		++_lineNumber;
		String line(rawLine);
		if (_lineNumber == 1 && line.hasPrefix("\xEF\xBB\xBF"))
			line.erase(0, 3);
		line.trim();
		if (line.empty() || line.firstChar() == '#' || line.firstChar() == ';')
			return true;
		if (line.firstChar() == '[')
			return startSection(line);
		return addKey(line);
	}

	int lineNumber() const { return _lineNumber; }

private:
	bool startSection(const String &line) {
		if (line.lastChar() != ']')
			return failHere("section header without closing ']'");
		const String name = trimmed(line.substr(1, line.size() - 2));
		if (name.empty() || name.contains('[') || name.contains(']'))
			return failHere("malformed section header");
		_ini.addSection(name);
		_current = name;
		return true;
	}

	bool addKey(const String &line) {
		if (_current.empty())
			return failHere("key outside of any section");
		const size_t equals = line.find('=');
		const String key = trimmed(line.substr(0, equals));
		const String value = equals == String::npos ? String() : trimmed(line.substr(equals + 1));
		if (key.empty())
			return failHere("key without a name");
		_ini.setKey(key, _current, value);
		return true;
	}

	bool failHere(const char *reason) {
		_ini.fail(_lineNumber, String::format("line %d: %s", _lineNumber, reason));
		return false;
	}

	INIFile &_ini;
	String _current;
	int _lineNumber = 0;
};

void INIFile::fail(int line, const String &reason) const {
	_errorLine = line;
	_errorText = reason;
}

bool INIFile::loadFromStream(SeekableReadStream &stream) {
	clear();
	fail(0, String());
	LineParser parser(*this);
	while (!stream.eos() && !stream.err()) {
		const int64_t before = stream.pos();
		const String line = stream.readLine();
		if (!parser.feed(line)) {
			clear();
			return false;
		}
		// A stream that neither moves nor reports its end would loop forever.
		if (stream.pos() == before)
			break;
	}
	if (stream.err()) {
		clear();
		fail(0, "read error");
		return false;
	}
	return true;
}

bool INIFile::loadFromString(const String &text) {
	clear();
	fail(0, String());
	LineParser parser(*this);
	size_t start = 0;
	const size_t length = text.size();
	while (start < length) {
		size_t end = start;
		while (end < length && text[end] != '\n' && text[end] != '\r')
			++end;
		if (!parser.feed(text.substr(start, end - start))) {
			clear();
			return false;
		}
		if (end < length && text[end] == '\r' && end + 1 < length && text[end + 1] == '\n')
			++end;
		start = end + 1;
	}
	return true;
}

bool INIFile::loadFromFile(const String &path) {
	std::string contents;
	String reason;
	if (!readRegularFile(path, contents, reason)) {
		clear();
		fail(0, reason);
		return false;
	}
	return loadFromString(String(contents));
}

bool INIFile::isValidSectionName(const String &name) {
	return !name.empty() && trimmed(name) == name && !hasLineBreak(name) &&
	       !name.contains('[') && !name.contains(']');
}

bool INIFile::isValidKeyName(const String &name) {
	if (name.empty() || trimmed(name) != name || hasLineBreak(name) || name.contains('='))
		return false;
	const char first = name.firstChar();
	return first != '[' && first != '#' && first != ';';
}

bool INIFile::saveToString(String &text) const {
	text.clear();
	fail(0, String());
	for (const Section &section : _sections) {
		if (!isValidSectionName(section.name)) {
			fail(0, "section name \"" + section.name + "\" cannot be written");
			return false;
		}
		text += "[" + section.name + "]\n";
		for (const KeyValue &kv : section.keys) {
			if (!isValidKeyName(kv.key)) {
				fail(0, "key \"" + kv.key + "\" of section \"" + section.name + "\" cannot be written");
				return false;
			}
			String value(kv.value);
			for (size_t i = 0; i < value.size(); ++i)
				if (value[i] == '\n' || value[i] == '\r')
					value.setChar(' ', i);
			text += kv.key + "=" + value + "\n";
		}
		text += "\n";
	}
	return true;
}

bool INIFile::saveToStream(WriteStream &stream) const {
	String text;
	if (!saveToString(text))
		return false;
	const uint32_t size = static_cast<uint32_t>(text.size());
	if (stream.write(text.c_str(), size) != size || stream.err() || !stream.flush()) {
		fail(0, "write error");
		return false;
	}
	return true;
}

INIFile::Section *INIFile::findSection(const String &name) {
	for (Section &section : _sections)
		if (section.name.equalsIgnoreCase(name))
			return &section;
	return nullptr;
}

const INIFile::Section *INIFile::findSection(const String &name) const {
	for (const Section &section : _sections)
		if (section.name.equalsIgnoreCase(name))
			return &section;
	return nullptr;
}

bool INIFile::hasSection(const String &section) const {
	return findSection(section) != nullptr;
}

bool INIFile::hasKey(const String &key, const String &section) const {
	String ignored;
	return getKey(key, section, ignored);
}

bool INIFile::getKey(const String &key, const String &section, String &value) const {
	const Section *s = findSection(section);
	if (!s)
		return false;
	for (const KeyValue &kv : s->keys) {
		if (kv.key.equalsIgnoreCase(key)) {
			value = kv.value;
			return true;
		}
	}
	return false;
}

void INIFile::addSection(const String &section) {
	if (findSection(section))
		return;
	Section fresh;
	fresh.name = section;
	_sections.push_back(fresh);
}

void INIFile::setKey(const String &key, const String &section, const String &value) {
	addSection(section);
	Section *s = findSection(section);
	for (KeyValue &kv : s->keys) {
		if (kv.key.equalsIgnoreCase(key)) {
			kv.value = value;
			return;
		}
	}
	KeyValue fresh;
	fresh.key = key;
	fresh.value = value;
	s->keys.push_back(fresh);
}

void INIFile::removeKey(const String &key, const String &section) {
	Section *s = findSection(section);
	if (!s)
		return;
	for (uint32_t i = 0; i < s->keys.size(); ++i) {
		if (s->keys[i].key.equalsIgnoreCase(key)) {
			s->keys.remove_at(i);
			return;
		}
	}
}

void INIFile::removeSection(const String &section) {
	for (uint32_t i = 0; i < _sections.size(); ++i) {
		if (_sections[i].name.equalsIgnoreCase(section)) {
			_sections.remove_at(i);
			return;
		}
	}
}

} // namespace Common
