#ifndef ENGINES_CGE_VOLUME_FALLBACK_H
#define ENGINES_CGE_VOLUME_FALLBACK_H

// The fallback of both engines of the family. A directory holding
// "vol.cat" and "vol.dat" that no table row names is a copy of the
// engine's game only when its catalogue names "CGE.SAY". The volume reader
// opens its files by bare name through the search manager, so the
// directory is registered there for the one lookup and removed again on
// every way out, a broken volume's fatal error included.

#include "common/archive.h"
#include "engines/advancedDetector.h"

namespace CGE {

// The file both engines' games carry in their volumes.
inline const char *const kSayFileName = "CGE.SAY";

class ScopedSearchDirectory {
public:
	ScopedSearchDirectory(const char *name, const Common::FSNode &directory) : _name(name) {
		SearchMan.addDirectory(_name, directory, 0, 1, false);
	}
	~ScopedSearchDirectory() { SearchMan.remove(_name); }
	ScopedSearchDirectory(const ScopedSearchDirectory &) = delete;
	ScopedSearchDirectory &operator=(const ScopedSearchDirectory &) = delete;

private:
	Common::String _name;
};

// The file-name match, kept (as the engine's own answer) when the volume beside the listed files,
// read with the engine's Resources, names "CGE.SAY"; else no match.
template<class Resources>
ADDetectedGame confirmBySayFile(const ADDetectedGame &match, const Common::FSList &fslist, const char *searchEntryName) {
	if (!match.matchedRow || fslist.empty())
		return ADDetectedGame();
	ScopedSearchDirectory directory(searchEntryName, fslist[0].getParent());
	Resources resources;
	if (!resources.exist(kSayFileName))
		return ADDetectedGame();
	// The names found the row; the volume's contents vouch for the copy.
	ADDetectedGame confirmed = match;
	confirmed.kind = MatchKind::kOwn;
	return confirmed;
}

} // namespace CGE

#endif
