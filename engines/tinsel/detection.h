#ifndef ENGINES_TINSEL_DETECTION_H
#define ENGINES_TINSEL_DETECTION_H

// The TINSEL module: known copies come from the table. The fallback finds
// installed copies of the second game, whose files may sit in a "dw2"
// subdirectory and whose CD-numbered names lost their digit on the way
// ("english1.smp" installed as "english.smp").

#include "engines/advancedDetector.h"
#include "engines/tinsel/detection_tables.h"

class TinselMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TinselMetaEngineDetection();
	// A module over another table of copies ending with an end row; for tests.
	explicit TinselMetaEngineDetection(const TinselGameRecord *knownCopies);

	const char *getEngineId() const override { return "tinsel"; }
	const char *getName() const override { return "Tinsel"; }
	const char *getOriginalCopyright() const override {
		return "Discworld, Discworld 2: Missing Presumed ...!? and Discworld Noir (C) Perfect Entertainment and Psygnosis";
	}
	const DebugChannelInfo *getDebugChannels() const override;

	// Matches the second game's rows against the listed files and those of
	// a "dw2" subdirectory, under their installed names. Of the matching
	// rows the one naming the most files wins, the later one on a tie.
	// `allFiles` and `extraInfo` are not used.
	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override;

	// The name under which an installation keeps a table file: cut to 49
	// characters, without its first "1".
	static Common::String installedName(const char *tableName);
};

#endif
