#ifndef ENGINES_ADL_DETECTION_H
#define ENGINES_ADL_DETECTION_H

// The Apple II adventure module. A few copies are plain files, matched by
// the host's table matcher; most are disk images. When the file table finds
// nothing, each disk-table row is looked for under every image ending its
// platform allows, and the decoded sectors of the image found are hashed
// (each image once per call) and compared with the row.

#include "engines/adl/detection_tables.h"
#include "engines/advancedDetector.h"

namespace Adl {

class AdlMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	AdlMetaEngineDetection();
	// With other tables, for tests of the matcher.
	AdlMetaEngineDetection(const AdlGameRecord *fileTable, const AdlGameRecord *diskTable);

	const char *getEngineId() const override { return "adl"; }
	const char *getName() const override { return "ADL"; }
	const char *getOriginalCopyright() const override;
	const DebugChannelInfo *getDebugChannels() const override;

	ADDetectedGames detectGame(const Common::FSNode &parent, const FileNodeMap &allFiles, Common::Language language,
	                           Common::Platform platform, const Common::String &extra) const override;

	// Whether the named file exists; its properties enter `props` at most
	// once, and only when it could be hashed.
	bool addFileProps(const FileNodeMap &allFiles, const Common::String &fname, FilePropertiesMap &props) const;

private:
	bool rowAnswersRequest(const ADGameDescription &row, Common::Language language, Common::Platform platform,
	                       const Common::String &extra) const;
	bool matchDiskFiles(const ADGameDescription &row, const FileNodeMap &allFiles, FilePropertiesMap &props,
	                    ADDetectedGame &game) const;

	const AdlGameRecord *_diskTable;
};

// The digest of the first `byteLimit` bytes of a file, and the size a table
// row is compared with: for ".nib" (of 232960 bytes) and ".woz" images, of
// the decoded sectors (only as many tracks as the digest needs), with the
// size of the whole decoded image; for other files, of the file itself with
// its size. -1 when the file cannot be opened or decoded.
int64_t computeMD5(const Common::FSNode &node, Common::String &md5, uint32_t byteLimit);

} // namespace Adl

#endif
