// The source tree keeps its layers apart: what each folder may include, and
// no include cycle between the file pairs of the libraries and the tool (a
// .h and its .cpp count as one unit, so a .cpp including a header whose
// unit includes the .cpp's own header is a cycle too). A header without a
// .cpp of its own (tables, interfaces) is no unit: including it counts as
// including what it includes. The engines' own folders are left out of the
// cycle check: a module's detection.cpp and its tables header, or a family
// module and its systems, are one piece of work.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = TARVEX_SOURCE_DIR;

// Source files of the product, relative to the top of the tree.
std::vector<std::string> productFiles() {
	std::vector<std::string> files;
	for (const char *top : {"common", "gui", "engines", "base", "scan", "tools"}) {
		for (const auto &entry : fs::recursive_directory_iterator(kSource / top)) {
			const std::string extension = entry.path().extension().string();
			if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
				files.push_back(fs::relative(entry.path(), kSource).generic_string());
		}
	}
	return files;
}

// The header a line includes in quotes ("common/str.h"), or "".
std::string quotedInclude(const std::string &line) {
	size_t at = line.find_first_not_of(" \t");
	if (at == std::string::npos || line[at] != '#')
		return std::string();
	at = line.find_first_not_of(" \t", at + 1);
	if (at == std::string::npos || line.compare(at, 7, "include") != 0)
		return std::string();
	const size_t open = line.find_first_not_of(" \t", at + 7);
	if (open == std::string::npos || line[open] != '"')
		return std::string();
	const size_t close = line.find('"', open + 1);
	return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

// The project headers a file includes, as written.
std::vector<std::string> includesOf(const std::string &file) {
	std::vector<std::string> found;
	std::ifstream in(kSource / file);
	std::string line;
	while (std::getline(in, line)) {
		const std::string header = quotedInclude(line);
		if (!header.empty())
			found.push_back(header);
	}
	return found;
}

std::string unitOf(const std::string &file) {
	return file.substr(0, file.rfind('.'));
}

// The layer a file belongs to: engines/*.{h,cpp} are the host library's,
// engines/<engine>/ the plugin's.
std::string layerOf(const std::string &file) {
	const std::string top = file.substr(0, file.find('/'));
	if (top == "common" || top == "gui")
		return "host";
	if (top == "engines")
		return file.find('/', 8) == std::string::npos ? "host" : "plugin";
	if (top == "base")
		return "plugin";
	return top; // scan, tools
}

TEST(SourceLayers, NoFileIncludesALayerAboveItsOwn) {
	// What each layer may include besides itself.
	const std::map<std::string, std::set<std::string>> allowed = {
		{"host", {}},
		{"plugin", {"host"}},
		{"scan", {"host"}},
		{"tools", {"host", "scan"}},
	};
	for (const std::string &file : productFiles()) {
		const std::string layer = layerOf(file);
		for (const std::string &header : includesOf(file)) {
			if (!fs::exists(kSource / header))
				continue; // a header beside the file, or a system one in quotes
			const std::string target = layerOf(header);
			EXPECT_TRUE(target == layer || allowed.at(layer).count(target))
				<< file << " (" << layer << ") includes " << header << " (" << target << ")";
		}
	}
}

bool isHeaderOnly(const std::string &header) {
	return !fs::exists(kSource / (unitOf(header) + ".cpp"));
}

bool inCycleCheck(const std::string &file) {
	return layerOf(file) == "host" || layerOf(file) == "scan" || layerOf(file) == "tools";
}

// The units a file depends on, looking through headers that are no unit.
void unitsIncludedBy(const std::string &file, std::set<std::string> &units, std::set<std::string> &seen) {
	for (const std::string &header : includesOf(file)) {
		if (!fs::exists(kSource / header) || !inCycleCheck(header) || !seen.insert(header).second)
			continue;
		if (isHeaderOnly(header))
			unitsIncludedBy(header, units, seen);
		else
			units.insert(unitOf(header));
	}
}

TEST(SourceLayers, NoIncludeCycleBetweenFilePairs) {
	std::map<std::string, std::set<std::string>> edges;
	for (const std::string &file : productFiles()) {
		if (!inCycleCheck(file) || isHeaderOnly(file))
			continue;
		std::set<std::string> units, seen;
		unitsIncludedBy(file, units, seen);
		units.erase(unitOf(file));
		edges[unitOf(file)].insert(units.begin(), units.end());
	}
	std::map<std::string, int> state; // 0 new, 1 on the path, 2 done
	std::vector<std::string> path;
	std::function<void(const std::string &)> visit = [&](const std::string &unit) {
		state[unit] = 1;
		path.push_back(unit);
		for (const std::string &next : edges[unit]) {
			if (state[next] == 1) {
				std::string cycle;
				for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
					cycle += *it + " -> ";
				ADD_FAILURE() << "include cycle: " << cycle << next;
			} else if (state[next] == 0) {
				visit(next);
			}
		}
		path.pop_back();
		state[unit] = 2;
	};
	for (const auto &[unit, targets] : edges) {
		if (state[unit] == 0)
			visit(unit);
	}
}

} // namespace
