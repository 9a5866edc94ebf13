// Where `add` puts the games it finds: directories of hostile names (line
// breaks, white space at either end, bytes that are not UTF-8, names of 255
// bytes, nested) holding Z-code story files of hostile names too, scanned
// with the interactive-fiction module, added to a scratch settings file as
// the command adds them, and the file read back.
//
// Input: a settings byte (bit 0: a hand-written file is there first), a
// depth byte (one to four nested directories), a count byte (one to three
// story files in the deepest directory, and with bit 7 one more in the
// first), then a name for each directory and story file: a kind byte
// (0: the text as given; 1: with a space at either end; 2: with a line
// break; 3: the text repeated to 255 bytes) and the text. '/' and NUL, which
// no name can hold, become '_'.
//
// Properties: every game is added, already present, or refused because its
// path or file name is one the settings file cannot hold exactly; every
// target added reads back (as a document and with INIFile) with the very
// path the scan reported, a directory that holds the story file its
// "filename" entry names; no target names a path that was not scanned; and
// a second `add` of the same scan adds nothing and leaves the file as it was.

#include "base/detection/detection.h"
#include "common/config-manager.h"
#include "common/ini-document.h"
#include "common/ini-file.h"
#include "engines/glk/glk_story_files.h"
#include "fuzz/fuzz_support.h"
#include "scan/modules.h"
#include "scan/scan.h"
#include "tools/tarvex-detect/add.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

using namespace FuzzSupport;

namespace {

void require(bool property) {
	if (!property)
		std::abort();
}

const std::string kHandWritten =
	"# by hand\n"
	"[tarvex]\n"
	"language = de\n"
	"\n"
	"[zcode]\n"
	"engineid=glk\n"
	"gameid=zcode\n"
	"path=/elsewhere/zcode\n"
	"filename=story.z5\n";

struct Modules {
	PluginList plugins;
	Scan::ModuleList list;
	Modules() {
		plugins = DetectionDynamic().getPlugins();
		if (const MetaEngineDetection *glk = Scan::findModule(plugins, "glk"))
			list.push_back(glk);
		Scan::primeModules(list);
	}
	~Modules() {
		for (Plugin *plugin : plugins)
			delete plugin;
	}
	Modules(const Modules &) = delete;
	Modules &operator=(const Modules &) = delete;
};

std::string nameOf(Cursor &cursor, size_t room) {
	const uint8_t kind = cursor.byte();
	std::string name = cursor.text(64);
	for (char &c : name)
		if (c == '/' || c == '\0')
			c = '_';
	switch (kind % 4) {
	case 1:
		name = " " + name + " ";
		break;
	case 2:
		name.insert(name.size() / 2, 1, kind & 4 ? '\r' : '\n');
		break;
	case 3:
		if (name.empty())
			name = "x";
		while (name.size() < room)
			name += name;
		break;
	default:
		break;
	}
	if (name.empty() || name == "." || name == "..")
		name += "d";
	name.resize(std::min(name.size(), room));
	return name;
}

bool isDirectory(const std::string &path) {
	struct stat st;
	return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string &path) {
	struct stat st;
	return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string fileText(const std::string &path) {
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

// Runs `add` on the scan's games; the targets of its JSON answer, in the
// order of the games.
nlohmann::json addGames(const TarvexDetect::AddRequest &request, const Scan::ScanReport &report) {
	std::ostringstream out, err;
	bool finished = guarded([&] { TarvexDetect::addFoundGames(request, report, out, err); });
	ConfMan.reset();
	require(finished);
	const nlohmann::json answer = nlohmann::json::parse(out.str(), nullptr, false);
	require(!answer.is_discarded() && answer.contains("targets"));
	return answer["targets"];
}

bool holdsGame(const DetectedGame &game, const std::string &path) {
	if (!Common::INIDocument::holdsExactly(path))
		return false;
	for (const Common::String &key : game.extraEntryKeys)
		if (!Common::INIDocument::holdsExactly(game.extraEntries.getVal(key)))
			return false;
	return true;
}

// The target reads back as the game at the path, in both readers.
void checkTarget(const Common::INIDocument &document, const Common::INIFile &file, const std::string &target,
                 const DetectedGame &game, const std::string &path) {
	const Common::String section(target);
	auto same = [&](const char *key, const Common::String &value) {
		Common::String inDocument, inFile;
		require(document.getKey(key, section, inDocument) && inDocument == value);
		require(file.getKey(key, section, inFile) && inFile == value);
	};
	same("engineid", game.engineId);
	same("gameid", game.gameId);
	same("path", Common::String(path));
	for (const Common::String &key : game.extraEntryKeys)
		same(key.c_str(), game.extraEntries.getVal(key));
	require(isDirectory(path));
	if (game.extraEntries.contains("filename"))
		require(isFile(path + "/" + game.extraEntries.getVal("filename").std()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	static Modules modules;
	if (modules.list.empty())
		std::abort();
	Cursor cursor(data, size);
	const uint8_t settings = cursor.byte();
	const size_t depth = 1 + cursor.byte() % 4;
	const uint8_t counts = cursor.byte();
	const size_t stories = 1 + counts % 3;

	Scratch::clear();
	const std::string games = Scratch::path("games");
	std::vector<std::string> directories;
	std::string path = games;
	for (size_t level = 0; level < depth; ++level) {
		path += "/" + nameOf(cursor, 255);
		directories.push_back(path);
	}
	std::error_code failed;
	std::filesystem::create_directories(path, failed);
	require(!failed);
	const std::string story = GlkTest::storyBytes("\x05", 7000);
	auto writeStory = [&](const std::string &directory) {
		const std::string file = directory + "/" + nameOf(cursor, 250) + ".z5";
		std::ofstream(file, std::ios::binary) << story;
	};
	for (size_t i = 0; i < stories; ++i)
		writeStory(path);
	if (counts & 0x80)
		writeStory(directories.front());

	TarvexDetect::AddRequest request;
	request.settingsPath = Scratch::path("config/tarvex.ini");
	request.paths = {games};
	request.recursive = true;
	request.json = true;
	if (settings & 1)
		Scratch::write("config/tarvex.ini", reinterpret_cast<const uint8_t *>(kHandWritten.data()), kHandWritten.size());

	Scan::ScanReport report;
	require(guarded([&] { Scan::scanPath(games, true, modules.list, report); }));
	const nlohmann::json targets = addGames(request, report);

	Common::INIDocument document;
	Common::INIFile file;
	const bool written = isFile(request.settingsPath);
	require(!written || (document.loadFromFile(request.settingsPath.c_str()) && file.loadFromFile(request.settingsPath.c_str())));
	std::set<std::string> scanned = {"/elsewhere/zcode"};
	size_t at = 0;
	for (const Scan::DirectoryReport &directory : report.directories) {
		scanned.insert(directory.path);
		for (const DetectedGame &game : directory.games) {
			require(at < targets.size());
			const nlohmann::json &placed = targets[at++];
			const std::string status = placed["status"].get<std::string>();
			if (status == "added" || status == "present") {
				require(holdsGame(game, directory.path));
				checkTarget(document, file, placed["target"].get<std::string>(), game, directory.path);
			} else if (status == "cannot be added") {
				require(!game.canBeAdded);
			} else {
				require(status == "refused" && !holdsGame(game, directory.path));
			}
		}
	}
	require(at == targets.size());
	for (const Common::String &section : document.getSectionNames()) {
		Common::String stored;
		if (document.getKey("path", section, stored))
			require(scanned.count(stored.std()));
	}

	// Found again by the next add: nothing more to add, the file untouched.
	const std::string before = written ? fileText(request.settingsPath) : std::string();
	for (const nlohmann::json &placed : addGames(request, report))
		require(placed["status"] != "added");
	require(isFile(request.settingsPath) == written && (!written || fileText(request.settingsPath) == before));
	return 0;
}
