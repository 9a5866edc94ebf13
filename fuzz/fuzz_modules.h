#ifndef FUZZ_FUZZ_MODULES_H
#define FUZZ_FUZZ_MODULES_H

// What the whole-directory harnesses share: every detection module, in the
// order the host asks them, and the file names the detectors look for.
//
// Names come from the modules' own tables (every file of every row), the
// SCUMM file patterns, the interactive-fiction extensions and the marker
// files of the modules that match by name alone. They are sorted, so an
// index into them names the same file from one run to the next as long as
// the tables stay as they are.

#include "base/detection/detection.h"
#include "engines/advancedDetector.h"
#include "engines/scumm/detection.h"
#include "engines/scumm/detector.h"
#include "scan/modules.h"

#include <set>
#include <string>
#include <vector>

namespace FuzzSupport {

class Modules {
public:
	static const Modules &instance() {
		static Modules modules;
		return modules;
	}

	const Scan::ModuleList &list() const { return _list; }
	const std::vector<std::string> &names() const { return _names; }

	Modules(const Modules &) = delete;
	Modules &operator=(const Modules &) = delete;

private:
	Modules() {
		DetectionDynamic detection;
		_plugins = detection.getPlugins();
		std::set<std::string> unique;
		for (Plugin *plugin : _plugins) {
			const auto *module = dynamic_cast<const MetaEngineDetection *>(plugin->getObject());
			if (!module)
				continue;
			_list.push_back(module);
			if (const auto *table = dynamic_cast<const AdvancedMetaEngineDetection *>(module))
				addTableNames(*table, unique);
		}
		addScummNames(unique);
		for (const char *extension : kInteractiveFictionExtensions)
			unique.insert(std::string("story") + extension);
		for (const char *marker : kMarkerFiles)
			unique.insert(marker);
		_names.assign(unique.begin(), unique.end());
	}
	~Modules() {
		for (Plugin *plugin : _plugins)
			delete plugin;
	}

	static void addTableNames(const AdvancedMetaEngineDetection &table, std::set<std::string> &unique) {
		for (const ADGameDescription *row = table.firstRow(); row; row = table.nextRow(row)) {
			for (const ADFileEntry &file : row->files) {
				if (!file.fileName)
					break;
				if (*file.fileName)
					unique.insert(file.fileName);
			}
		}
	}

	static void addScummNames(std::set<std::string> &unique) {
		ScummMetaEngineDetection detector;
		for (const Scumm::DetectionFilePattern *p = Scumm::detectionFilePatterns; p->gameId; ++p)
			unique.insert(detector.generateFilenameForDetection(p->pattern, p->genMethod, p->platform).c_str());
		for (const Scumm::SteamIndexEntry *s = Scumm::steamIndexEntries; s->length; ++s)
			unique.insert(s->exeName);
	}

	static constexpr const char *kInteractiveFictionExtensions[] = {
		".a3c", ".a3r", ".acd", ".agx", ".asl", ".blb",  ".blorb", ".cas", ".dat", ".gam", ".gblorb", ".hex", ".j2",
		".jac", ".l9",  ".mag", ".saga", ".t3", ".taf", ".ulx",  ".z3",  ".z5",  ".z8",  ".zblorb", ".zlb",
	};

	static constexpr const char *kMarkerFiles[] = {
		"sky.dnr",    "sky.dsk",     "swordres.rif", "general.clu", "compacts.clu", "scripts.clu", "general.clm",
		"compacts.clm", "scripts.clm", "speech.dat", "tunes.dat",    "players.clu",  "r2ctlns.ocx", "paris.clu",
		"paris2.clm", "screens.clu", "train.plx",    "vielogo.tga",  "1m14a.wav",
	};

	PluginList _plugins;
	Scan::ModuleList _list;
	std::vector<std::string> _names;
};

// Table names are relative paths with '/'; a name that would leave the
// scratch directory is not laid.
inline bool layable(const std::string &name) {
	return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace FuzzSupport

#endif
