#ifndef TEST_TOOLS_HOSTILE_COLLECTION_H
#define TEST_TOOLS_HOSTILE_COLLECTION_H

// A collection no one designed, for the scan to survive: broken files under
// every name a detector examines, entries that are no files at all, entries
// the scan may not read, a link loop, names that are awkward to print, a
// path deeper than PATH_MAX and a crowded directory.
//
// Huge files are sparse and the crowd's files are empty, so the tree costs
// little disk and is made in a few seconds.

#include "base/detection/detection.h"
#include "common/deep_tree.h"
#include "engines/advancedDetector.h"
#include "engines/scumm/detection.h"
#include "engines/scumm/detector.h"
#include "tools/detect_runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace HostileCollection {

// The names the modules with matchers of their own look for, as their code
// spells them (the table-driven modules' names come from their rows).
const char *const kOwnDetectionNames[] = {
	// SKY, SWORD1, SWORD2 and QUEEN.
	"sky.dnr", "sky.dsk", "swordres.rif", "general.clu", "compacts.clu", "scripts.clu", "general.clm",
	"compacts.clm", "scripts.clm", "paris2.clm", "1m14a.wav", "train.plx", "speech.dat", "tunes.dat",
	"players.clu", "r2ctlns.ocx", "screens.clu", "vielogo.tga", "paris.clu", "queen.1", "queen.1c", "queen.tbl",
	// AGI generations 2 and 3, with a WinAGI project file.
	"logdir", "object", "picdir", "snddir", "viewdir", "vol.0", "words.tok", "pal.100", "pal.109", "kq4vol.0",
	"kq4dir", "game.wag",
	// Apple II disk images.
	"disk.dsk", "disk.d13", "disk.nib", "disk.woz", "disk.xfd", "disk.img",
	// GOB, CGE and CGE2, AGS, DIRECTOR, SLUDGE, TUCKER.
	"stk1.stk", "stk2.stk", "stk3.stk", "vol.cat", "vol.dat", "ac2game.dat", "game.ags", "game.exe",
	"projector.exe", "game.slg", "demorolc.raw", "CGE.SAY",
	// The file-name fallbacks of the table-driven modules.
	"touche.dat", "local.pak", "arcaddbl.svl", "study.svl", "myst.dat", "making.dat", "help.dat", "a_Data.MHK",
	"t_Data1.MHK", "SNTRM.DAT", "11D_LEB1.HNM", "COFBOUM.HNM", "PROGRAM.Z", "VERSAILL.EXE", "VERSAILL.PGM",
	"disk1.stk", "disk2.stk", "disk3.stk", "disk4.stk", "gob.lic", "gobnew.lic", "imd.itk", "intro.stk",
	"musmac1.mid", "scaa.imd", "scba.imd", "scbf.imd",
};

// The story-file endings the interactive-fiction systems look at.
const char *const kStoryEndings[] = {
	".a3c", ".a3r", ".acd", ".acx", ".agx", ".asl", ".blb", ".blorb", ".cas", ".dat", ".data", ".gam",
	".gblorb", ".hex", ".j2", ".jac", ".l9", ".mag", ".rsc", ".saga", ".t3", ".taf", ".ulx", ".z1",
	".z2", ".z3", ".z4", ".z5", ".z6", ".z7", ".z8", ".zblorb", ".zip", ".zlb",
};

inline void addTableNames(const AdvancedMetaEngineDetection &module, std::set<std::string> &names) {
	for (const ADGameDescription *row = module.firstRow(); row; row = module.nextRow(row)) {
		for (const ADFileEntry &file : row->files) {
			if (!file.fileName)
				break;
			if (*file.fileName)
				names.insert(file.fileName);
		}
	}
}

// The first name each SCUMM pattern generates, and the Steam executables.
inline void addScummNames(std::set<std::string> &names) {
	ScummMetaEngineDetection detector;
	for (const Scumm::DetectionFilePattern *p = Scumm::detectionFilePatterns; p->gameId; ++p)
		names.insert(detector.generateFilenameForDetection(p->pattern, p->genMethod, p->platform).c_str());
	for (const Scumm::SteamIndexEntry *s = Scumm::steamIndexEntries; s->length; ++s)
		names.insert(s->exeName);
}

// Table names are relative paths with '/'; one that would leave the tree is
// not laid.
inline bool layable(const std::string &name) {
	return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
}

// Every name any detection module examines, in name order.
inline std::vector<std::string> detectorNames() {
	std::set<std::string> names;
	DetectionDynamic detection;
	for (Plugin *plugin : detection.getPlugins()) {
		if (const auto *table = dynamic_cast<const AdvancedMetaEngineDetection *>(plugin->getObject()))
			addTableNames(*table, names);
		delete plugin;
	}
	addScummNames(names);
	for (const char *name : kOwnDetectionNames)
		names.insert(name);
	for (const char *ending : kStoryEndings)
		names.insert(std::string("story") + ending);
	std::vector<std::string> laid;
	for (const std::string &name : names) {
		if (layable(name))
			laid.push_back(name);
	}
	return laid;
}

inline std::string randomBytes(std::mt19937 &random, size_t count) {
	std::string data(count, '\0');
	for (char &c : data)
		c = static_cast<char>(random());
	return data;
}

// A listening-socket file at `path`; paths too long for a socket address
// are left out.
inline void bindSocket(const std::string &path) {
	sockaddr_un address{};
	if (path.size() >= sizeof address.sun_path)
		return;
	address.sun_family = AF_UNIX;
	path.copy(address.sun_path, path.size());
	const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0)
		return;
	::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
	::close(fd);
}

// Each sample file cut to half ("half/PATH") and to one byte ("one/PATH"),
// so that headers end early: `lay(relative, contents)` for each.
template <typename Lay>
void forEachTruncatedSample(Lay lay) {
	const std::filesystem::path samples = std::string(TARVEX_SOURCE_DIR) + "/samples";
	for (const auto &entry : std::filesystem::recursive_directory_iterator(samples)) {
		if (!entry.is_regular_file())
			continue;
		const std::string relative = std::filesystem::relative(entry.path(), samples).string();
		const std::string contents = DetectRunner::slurp(entry.path().string());
		lay("half/" + relative, contents.substr(0, contents.size() / 2));
		lay("one/" + relative, contents.substr(0, 1));
	}
}

const int kCrowd = 10000;
const int kDeepLevels = 2100;
// Beyond 4 GiB, so that no size fits 32 bits.
const off_t kHugeSize = (off_t(4) << 30) + 3;

class Tree {
public:
	// `unreadable`: also lay entries the scan may not read (only telling when
	// the scan does not run as root).
	Tree(const std::vector<std::string> &names, bool unreadable) : _names(names) {
		std::mt19937 random(13);
		::chmod(root().c_str(), 0755);
		layEach("zero", [](const std::string &path, const std::string &) { writeFile(path, std::string()); });
		layEach("short", [&](const std::string &path, const std::string &) { writeFile(path, randomBytes(random, 1 + random() % 63)); });
		layEach("random", [&](const std::string &path, const std::string &) { writeFile(path, randomBytes(random, 1 + random() % 16384)); });
		layEach("huge", [](const std::string &path, const std::string &) { writeSparse(path, kHugeSize); });
		layEach("fifos", [](const std::string &path, const std::string &) { ::mkfifo(path.c_str(), 0644); });
		layEach("sockets", [](const std::string &path, const std::string &) { bindSocket(path); });
		layEach("devices", [](const std::string &path, const std::string &) { ::symlink("/dev/zero", path.c_str()); });
		layTruncatedSamples();
		layLoop();
		layAwkwardNames();
		layCrowd();
		std::filesystem::create_directories(path("deep"));
		_deep = std::make_unique<DeepChain>(path("deep"), kDeepLevels, "touche.dat", sample("touche/touche.dat"));
		if (unreadable)
			layUnreadable();
	}
	~Tree() {
		_deep.reset();
		for (const std::string &locked : _locked)
			::chmod(locked.c_str(), 0755);
	}
	Tree(const Tree &) = delete;
	Tree &operator=(const Tree &) = delete;

	const std::string &root() const { return _dir.path(); }
	std::string path(const std::string &relative) const { return root() + "/" + relative; }
	bool deepChainMade() const { return _deep && _deep->valid(); }
	std::string deepBottom() const { return _deep->bottom(); }

private:
	template <typename Lay>
	void layEach(const std::string &shelf, Lay lay) {
		for (const std::string &name : _names) {
			const std::string full = path(shelf + "/" + name);
			std::error_code ignored;
			std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ignored);
			lay(full, name);
		}
	}

	static void writeFile(const std::string &path, const std::string &contents) {
		std::ofstream(path, std::ios::binary) << contents;
	}
	static void writeSparse(const std::string &path, off_t size) {
		const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
		if (fd < 0)
			return;
		if (::ftruncate(fd, size) != 0)
			std::fprintf(stderr, "cannot make '%s' sparse\n", path.c_str());
		::close(fd);
	}
	static std::string sample(const std::string &relative) {
		return DetectRunner::slurp(std::string(TARVEX_SOURCE_DIR) + "/samples/" + relative);
	}

	void layTruncatedSamples() {
		forEachTruncatedSample([&](const std::string &relative, const std::string &contents) {
			const std::string full = path("truncated/" + relative);
			std::filesystem::create_directories(std::filesystem::path(full).parent_path());
			writeFile(full, contents);
		});
	}

	void layLoop() {
		_dir.file("loop/inner/sky.dnr", std::string());
		std::filesystem::create_directory_symlink("..", path("loop/inner/up"));
		std::filesystem::create_directory_symlink(".", path("loop/self"));
		std::filesystem::create_directory_symlink(root(), path("loop/top"));
	}

	// Two directories whose names differ only in bytes that are not UTF-8,
	// one whose name holds a newline, and names of 255 bytes; each holds a
	// game so that losing or forging its name shows.
	void layAwkwardNames() {
		const std::string touche = sample("touche/touche.dat");
		const std::string longName(255 - 4, 'n');
		for (const std::string &dir : {std::string("\xff"), std::string("\xfe"), std::string("line\nbreak"),
		                                std::string("tab\there"), longName + ".dir"})
			_dir.file("names/" + dir + "/touche.dat", touche);
		_dir.file("names/files/" + longName + ".z5", std::string(64, '\x05'));
		_dir.file("names/files/\xff\xfe.z5", std::string(64, '\x05'));
		_dir.file("names/files/touche.dat\nforged", touche);
	}

	void layCrowd() {
		static const char *const endings[] = {"", ".dat", ".exe", ".z5", ".slg", ".ags", ".dsk", ".l9", ".wag", ".001"};
		std::filesystem::create_directories(path("crowd"));
		char name[32];
		for (int i = 0; i < kCrowd; ++i) {
			std::snprintf(name, sizeof name, "entry%05d%s", i, endings[i % std::size(endings)]);
			writeFile(path("crowd/") + name, std::string());
		}
	}

	// Files it may not open under every name; a directory it may list but not
	// search; one it may not list.
	void layUnreadable() {
		layEach("unreadable/files", [](const std::string &path, const std::string &) {
			writeFile(path, "x");
			::chmod(path.c_str(), 0);
		});
		_dir.file("unreadable/unsearchable/touche.dat", sample("touche/touche.dat"));
		_dir.file("unreadable/unlistable/touche.dat", sample("touche/touche.dat"));
		lock(path("unreadable/unsearchable"), 0444);
		lock(path("unreadable/unlistable"), 0111);
	}
	void lock(const std::string &dir, mode_t mode) {
		::chmod(dir.c_str(), mode);
		_locked.push_back(dir);
	}

	std::vector<std::string> _names;
	DetectRunner::TempDir _dir;
	std::unique_ptr<DeepChain> _deep;
	std::vector<std::string> _locked;
};

} // namespace HostileCollection

#endif
