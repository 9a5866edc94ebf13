// A whole-directory scan through every detection module: the input's bytes
// laid under the names the detectors look for, then the directory scanned
// recursively as the command-line host scans it.
//
// Names come from the modules' own tables (every file of every row), the
// SCUMM file patterns, the interactive-fiction extensions and the marker
// files of the modules that match by name alone.
//
// Input: a mode byte (0xFF lays the content under every name; otherwise
// 1 + mode % 8 names are chosen by the following two-byte indexes), then
// the content.
//
// The same tree is then put in a stored ZIP and scanned again inside it,
// each directory of the archive asked as the scan asks a directory on disk.

#include "base/detection/detection.h"
#include "common/archive-volume.h"
#include "common/archive_writer.h"
#include "engines/advancedDetector.h"
#include "engines/scumm/detection.h"
#include "engines/scumm/detector.h"
#include "fuzz/fuzz_support.h"
#include "scan/scan.h"

#include <memory>
#include <set>

using namespace FuzzSupport;

namespace {

const char *const kInteractiveFictionExtensions[] = {
	".a3c", ".a3r", ".acd", ".agx", ".asl", ".blb",  ".blorb", ".cas", ".dat", ".gam", ".gblorb", ".hex", ".j2",
	".jac", ".l9",  ".mag", ".saga", ".t3", ".taf", ".ulx",  ".z3",  ".z5",  ".z8",  ".zblorb", ".zlb",
};

const char *const kMarkerFiles[] = {
	"sky.dnr",    "sky.dsk",     "swordres.rif", "general.clu", "compacts.clu", "scripts.clu", "general.clm",
	"compacts.clm", "scripts.clm", "speech.dat", "tunes.dat",    "players.clu",  "r2ctlns.ocx", "paris.clu",
	"paris2.clm", "screens.clu", "train.plx",    "vielogo.tga",  "1m14a.wav",
};

struct Modules {
	PluginList plugins;
	Scan::ModuleList list;
	std::vector<std::string> names;

	Modules() {
		DetectionDynamic detection;
		plugins = detection.getPlugins();
		std::set<std::string> unique;
		for (Plugin *plugin : plugins) {
			const auto *module = dynamic_cast<const MetaEngineDetection *>(plugin->getObject());
			if (!module)
				continue;
			list.push_back(module);
			if (const auto *table = dynamic_cast<const AdvancedMetaEngineDetection *>(module))
				addTableNames(*table, unique);
		}
		addScummNames(unique);
		for (const char *extension : kInteractiveFictionExtensions)
			unique.insert(std::string("story") + extension);
		for (const char *marker : kMarkerFiles)
			unique.insert(marker);
		names.assign(unique.begin(), unique.end());
	}
	~Modules() {
		for (Plugin *plugin : plugins)
			delete plugin;
	}
	Modules(const Modules &) = delete;
	Modules &operator=(const Modules &) = delete;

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
};

const Modules &modules() {
	static Modules instance;
	return instance;
}

// Table names are relative paths with '/'; a name that would leave the
// scratch directory is not laid.
bool layable(const std::string &name) {
	return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
}

void scanArchiveDirectory(const Common::FSNode &dir, const Scan::ModuleList &modules) {
	Common::FSList listing, subdirectories;
	if (!dir.getChildren(listing, Common::FSNode::kListAll))
		return;
	Scan::scanListing(dir.getPath().toString().std(), listing, modules);
	if (dir.getChildren(subdirectories, Common::FSNode::kListDirectoriesOnly))
		for (const Common::FSNode &sub : subdirectories)
			scanArchiveDirectory(sub, modules);
}

// The laid files as members of a stored ZIP, scanned through the archive layer.
void scanAsArchive(const std::vector<std::string> &names, const uint8_t *data, size_t size, const Scan::ModuleList &modules) {
	std::vector<ArchiveWriter::Member> members;
	std::set<std::string> seen;
	for (const std::string &name : names)
		if (layable(name) && seen.insert(name).second)
			members.push_back({name, std::string(reinterpret_cast<const char *>(data), size)});
	const std::string zip = ArchiveWriter::zip(members);
	const std::string path = Scratch::write("tree.zip", reinterpret_cast<const uint8_t *>(zip.data()), zip.size());
	Common::String failure;
	const Common::FSNode top = Common::openArchive(Common::FSNode(Common::String(path.c_str())), failure);
	if (top.exists())
		scanArchiveDirectory(top, modules);
	Common::closeArchiveVolumes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	const Modules &all = modules();
	Cursor cursor(data, size);
	const uint8_t mode = cursor.byte();
	std::vector<std::string> chosen;
	if (mode == 0xFF) {
		chosen = all.names;
	} else {
		for (int i = 0, count = 1 + mode % 8; i < count; ++i)
			chosen.push_back(all.names[cursor.u16() % all.names.size()]);
	}
	Scratch::clear();
	for (const std::string &name : chosen)
		if (layable(name))
			Scratch::write(name, cursor.restData(), cursor.restSize());

	Scan::ScanReport report;
	guarded([&] { Scan::scanPath(Scratch::root(), true, all.list, report); });
	Scratch::clear();
	guarded([&] { scanAsArchive(chosen, cursor.restData(), cursor.restSize(), all.list); });
	return 0;
}
