#ifndef ENGINES_AGI_DETECTION_H
#define ENGINES_AGI_DETECTION_H

// The AGI module: known releases come from the table; the fallback
// recognises unlisted interpreter generation 2 and 3 games by their file
// names, and takes a WinAGI project file's identifier and texts when the
// directory holds exactly one.

#include "common/fs.h"
#include "engines/advancedDetector.h"
#include "engines/agi/detection_tables.h"
#include "engines/fallback-record.h"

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
	const Agi::AgiGameRecord &getFallbackRecord() const { return fallbackRecord.record(); }

private:
	// The plain-file names of a listing, lower-cased; the value is unused.
	typedef Common::HashMap<Common::String, long> NameSet;

	struct ListingScan {
		NameSet names;
		Common::FSNode projectFile;
		int projectFileCount = 0;
	};

	// The texts a call gathers for the match it may report.
	struct Texts {
		Common::String gameId;
		Common::String description;
		// The project file's game version and last edit date.
		Common::String versionAndDate;
	};

	static ListingScan scanListing(const Common::FSList &fslist);
	static bool matchesV2Names(const NameSet &names, Common::String &description);
	static bool matchesV3Names(const NameSet &names);
	bool applyProjectFile(const Common::FSNode &node, Texts &texts) const;
	static void applyProjectTexts(const Agi::WagFileParser &parser, Texts &texts);
	void checkInterpreterVersion() const;
	ADDetectedGame reportMatch(const Texts &texts) const;

	mutable FallbackRecord<Agi::AgiGameRecord> fallbackRecord;
};

#endif
