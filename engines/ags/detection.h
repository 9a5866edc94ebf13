#ifndef ENGINES_AGS_DETECTION_H
#define ENGINES_AGS_DETECTION_H

// The Adventure Game Studio module. Known copies come from the table, one
// game file per row. Most games of the engine are free releases that no
// table lists, so a copy that matched a row by name only is kept when its
// file really is a game file of the engine, and a directory without a known
// copy is searched for a game executable or data file by its signature.

#include "engines/advancedDetector.h"
#include "engines/fallback-record.h"

namespace AGS {

// A row of this engine's table: the common record, then two values the
// engine's run time reads and detection does not (zero on every row).
struct AGSGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField agsEngineFields[] = {
	AD_ENGINE_FIELD(AGSGameRecord, gameType),
	AD_ENGINE_FIELD(AGSGameRecord, features),
	AD_ENGINE_FIELDS_END
};

} // namespace AGS

class AGSMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	static const DebugChannelInfo debugFlagList[];

	AGSMetaEngineDetection();
	// Another table of the same row type, for tests of the matcher's branches.
	AGSMetaEngineDetection(const AGS::AGSGameRecord *table, const PlainGameDescriptor *gameIds);

	const char *getName() const override { return "Adventure Game Studio"; }
	const char *getEngineId() const override { return "ags"; }
	const char *getOriginalCopyright() const override { return "Adventure Game Studio (C) its developers; the games (C) their respective authors"; }
	// Full table matches; partial ones whose file is a game file of the
	// engine; and, without a full match, the fallback's answer with
	// "-fallback" appended to its target.
	DetectedGames detectGames(const Common::FSList &fslist) const override;
	const DebugChannelInfo *getDebugChannels() const override { return debugFlagList; }
	// The translation chooser and the text-antialiasing switch; the caller owns it.
	GUI::OptionsContainerWidget *buildEngineOptionsWidgetStatic(GUI::GuiObject *boss, const Common::String &name,
	                                                            const Common::String &target) const override;
	// The first game executable or data file of the listing, named by the
	// table when a row has its digest and size, else as "ags". Files are
	// opened from `fslist`. A match points at the module's fallback record,
	// valid until the next call.
	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override;
	bool canPlayUnknownVariants() const override { return true; }

	const ADGameDescription &getFallbackRecord() const { return fallbackRecord.row(); }

private:
	// A game file of the listing: its name, leading-bytes digest and size.
	struct Candidate {
		Common::String fileName;
		Common::String md5;
		int64_t size = -1;
	};

	bool hasAgsGameFile(const ADDetectedGame &match, const FileNodeMap &allFiles) const;
	ADDetectedGame scanRequest() const;
	static bool readCandidate(const Common::FSNode &node, Candidate &candidate);
	const ADGameDescription *findListedRow(const Candidate &candidate) const;
	ADDetectedGame reportCandidate(const Candidate &candidate, const ADGameDescription *listed) const;

	mutable FallbackRecord<> fallbackRecord;
};

#endif
