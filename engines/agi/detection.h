#ifndef ENGINES_AGI_DETECTION_H
#define ENGINES_AGI_DETECTION_H

// The AGI module: known releases come from the table; the fallback
// recognises unlisted interpreter generation 2 and 3 games by their file
// names, and takes a WinAGI project file's identifier and texts when the
// directory holds exactly one.

#include "common/fs.h"
#include "engines/advancedDetector.h"
#include "engines/agi/detection_tables.h"

namespace Agi {
class WagFileParser;
}

class AgiMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AgiMetaEngineDetection();

	const char *getName() const override { return "AGI preAGI + v2 + v3"; }
	const char *getEngineId() const override { return "agi"; }
	const char *getOriginalCopyright() const override { return "AGI games (C) Sierra On-Line"; }
	const DebugChannelInfo *getDebugChannels() const override;

	// Only `fslist` is read. A match points at the module's fallback record,
	// which stays valid until the next call of this module's fallback.
	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override;

	// The outcome of the last fallback call, for the host's tests.
	const Agi::AgiGameRecord &getFallbackRecord() const { return agiFallbackRecord; }
	const Common::String &getFallbackGameId() const { return fallbackGameId; }
	const Common::String &getFallbackExtra() const { return fallbackExtra; }

private:
	// The plain-file names of a listing, lower-cased; the value is unused.
	typedef Common::HashMap<Common::String, long> NameSet;

	struct ListingScan {
		NameSet names;
		Common::FSNode projectFile;
		int projectFileCount = 0;
	};

	void resetFallback() const;
	static ListingScan scanListing(const Common::FSList &fslist);
	static bool matchesV2Names(const NameSet &names, Common::String &description);
	static bool matchesV3Names(const NameSet &names);
	bool applyProjectFile(const Common::FSNode &node, Common::String &description) const;
	void applyProjectTexts(const Agi::WagFileParser &parser, Common::String &description) const;
	void checkInterpreterVersion() const;
	ADDetectedGame reportMatch(const Common::String &description) const;

	// One fallback record per module, rewritten by every fallback call.
	mutable Common::String fallbackGameId;
	mutable Common::String fallbackExtra;
	mutable Agi::AgiGameRecord agiFallbackRecord;
};

#endif
