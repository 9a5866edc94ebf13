// A whole-directory scan through every detection module: the input's bytes
// laid under the names the detectors look for, then the directory scanned
// recursively as the command-line host scans it.
//
// Names are those of fuzz/fuzz_modules.h.
//
// Input: a mode byte (0xFF lays the content under every name; otherwise
// 1 + mode % 8 names are chosen by the following two-byte indexes), then
// the content.
//
// The same tree is then put in a stored ZIP and scanned again inside it,
// each directory of the archive asked as the scan asks a directory on disk.

#include "common/archive-volume.h"
#include "common/archive_writer.h"
#include "fuzz/fuzz_modules.h"
#include "fuzz/fuzz_support.h"
#include "scan/scan.h"

#include <memory>
#include <set>

using namespace FuzzSupport;

namespace {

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
	const Modules &all = Modules::instance();
	Cursor cursor(data, size);
	const uint8_t mode = cursor.byte();
	std::vector<std::string> chosen;
	if (mode == 0xFF) {
		chosen = all.names();
	} else {
		for (int i = 0, count = 1 + mode % 8; i < count; ++i)
			chosen.push_back(all.names()[cursor.u16() % all.names().size()]);
	}
	Scratch::clear();
	for (const std::string &name : chosen)
		if (layable(name))
			Scratch::write(name, cursor.restData(), cursor.restSize());

	Scan::ScanReport report;
	guarded([&] { Scan::scanPath(Scratch::root(), true, all.list(), report); });
	Scratch::clear();
	guarded([&] { scanAsArchive(chosen, cursor.restData(), cursor.restSize(), all.list()); });
	return 0;
}
