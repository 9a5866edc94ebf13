/*
 * Turns engine and file values into plain strings whose order and spelling stay the same from run
 * to run.
 */
#include "tools/tarvex-detect/record-fields.h"

#include "common/str.h"

#include <algorithm>

namespace TarvexDetect {

std::vector<std::pair<std::string, FileProperties>> sortedFiles(const FilePropertiesMap &files) {
	std::vector<std::pair<std::string, FileProperties>> sorted;
	for (const auto &node : files)
		sorted.emplace_back(node._key.std(), node._value);
	// Compares bytes, so "Z.DAT" comes before "a.dat".
	std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
	return sorted;
}

std::vector<std::string> unreadFiles(const FilePropertiesMap &files) {
	std::vector<std::string> names;
	for (const auto &file : sortedFiles(files)) {
		if (file.second.unread())
			names.push_back(file.first);
	}
	return names;
}

std::string engineTag(const char *engineId) {
	std::string tag = textOf(engineId);
	// A null identifier has become an empty string by now, so the loop does nothing and the tag is
	// empty.
	for (char &c : tag)
		c = Common::asciiUpper(c);
	return tag;
}

const char *pluginTypeName(PluginType type) {
	switch (type) {
	case kPluginTypeEngineDetection:
		return "engine-detection";
	case kPluginTypeEngine:
		return "engine";
	case kPluginTypeMusic:
		return "music";
	case kPluginTypeDetection:
		return "detection";
	}
	// Reached by a value outside the cases above; with no default label, a compiler can warn about
	// an enumerator the switch lacks.
	return "unknown";
}

std::string textOf(const char *value) {
	return value ? std::string(value) : std::string();
}

} // namespace TarvexDetect
