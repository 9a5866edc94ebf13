#ifndef TOOLS_TARVEX_DETECT_IDENTIFY_H
#define TOOLS_TARVEX_DETECT_IDENTIFY_H

// `identify FILE...`: which games the given files belong to. Each file's
// directory is examined once, in this process, by every module; a game
// claims a file when one of its matched files or its "filename" entry has
// the file's name (ignoring case, as the modules match names). A game whose
// record names no file at all (a disk image's game, say) claims the files
// its module opened while examining the directory. The problems met in a
// directory are printed as the other scanning commands print them
// (printDirectoryProblems in scan-text.h), once per directory.

#include "engines/game.h"
#include "scan/scan.h"
#include "tools/tarvex-detect/command.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace TarvexDetect {

// Whether `game` names the file called `name`.
bool gameNamesFile(const DetectedGame &game, const std::string &name);
// Whether `game` names no file at all.
bool gameNamesNoFile(const DetectedGame &game);

struct FileAnswer {
	std::string file; // as given
	// Why the file could not be asked about, or empty.
	std::string problem;
	DetectedGames games;
};

// Answers for files, one after the other, asking `modules` about each
// directory the first time one of its files comes; the problems met go to
// `err` then.
class FileIdentifier {
public:
	FileIdentifier(const Scan::ModuleList &modules, std::ostream &err);
	~FileIdentifier();

	FileAnswer identify(const std::string &file);

	// What the modules said once for the run, before any directory.
	const std::vector<std::string> &notices() const { return _notices; }
	// The scan's exit status for what was met so far.
	int status() const;

private:
	struct Examined;
	const Examined &examined(const std::string &directory);

	Scan::ModuleList _modules;
	std::ostream &_err;
	std::vector<std::string> _notices;
	std::map<std::string, std::unique_ptr<Examined>> _directories;
	bool _moduleErrors = false;
	bool _unexaminable = false;
};

extern const CommandRow kIdentifyCommand;

} // namespace TarvexDetect

#endif
