/*
 * Detects Tinsel games, with a fallback for installed copies of the second game. The fallback
 * gathers the installed files by name, takes size and digest of those the "dw2" rows mention, and
 * then compares each such row with these results. Both passes translate table names through
 * installedName(), so they must keep using the same translation to find each other's entries.
 */
#include "engines/tinsel/detection.h"

#include "base/detection/detection-export.h"
#include "common/file.h"
#include "common/md5.h"

namespace {

const DebugChannelInfo tinselDebugChannels[] = {
	{1, "animations", "Animations debugging"},
	{2, "actions", "Actions debugging"},
	{4, "sound", "Sound debugging"},
	{16, "music", "Music debugging"},
	{0, nullptr, nullptr}
};

const char *const kInstalledGameId = "dw2";
const char *const kInstallDirectory = "dw2";
// The cut comes before the digit is dropped, so a longer name with a "1" in its first 49
// characters ends up with 48.
const size_t kInstalledNameLength = 49;

// An examined file; an unreadable one has size -1 and no digest.
struct SizeMD5 {
	int64_t size = -1;
	Common::String md5;
};

// Keys ignore case, so the table's spelling need not match the case used on disk.
typedef Common::HashMap<Common::String, SizeMD5, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> SizeMD5Map;

// The listed files, then those of a "dw2" subdirectory (not deeper); a
// later name replaces an earlier one.
FileNodeMap installedFiles(const Common::FSList &fslist) {
	FileNodeMap files;
	for (const Common::FSNode &node : fslist) {
		if (!node.isDirectory()) {
			files.setVal(node.getName(), node);
			continue;
		}
		Common::FSList children;
		// The name is tested first, so other directories are never listed. A "dw2" directory that
		// cannot be listed is passed over like them.
		if (!node.getName().equalsIgnoreCase(kInstallDirectory) || !node.getChildren(children, Common::FSNode::kListAll, true))
			continue;
		for (const Common::FSNode &child : children) {
			if (!child.isDirectory())
				files.setVal(child.getName(), child);
		}
	}
	return files;
}

// The limit must be the one the table's digests were made with, or no digest will agree. The size
// is that of the whole file, whatever the limit.
SizeMD5 examine(const Common::FSNode &node, uint32_t md5ByteLimit) {
	SizeMD5 props;
	Common::File file;
	if (!file.open(node))
		return props;
	// A read error leaves no digest: the file counts as unreadable.
	const Common::String md5 = Common::computeStreamMD5AsString(file, md5ByteLimit);
	if (!md5.empty()) {
		props.size = file.size();
		props.md5 = md5;
	}
	return props;
}

bool isInstalledGameRow(const ADGameDescription &row) {
	return Common::String(row.gameId) == kInstalledGameId;
}

// Stops at the first null name or at kADMaxFiles, so a completely filled row needs no end entry.
int countFiles(const ADGameDescription &row) {
	int count = 0;
	while (count < kADMaxFiles && row.files[count].fileName)
		++count;
	return count;
}

// A null digest or a size of -1 in the row accepts any value, so an entry with both asks only that
// the file be present. A row without files matches trivially; the caller has to exclude it.
bool rowMatches(const ADGameDescription &row, const SizeMD5Map &examined) {
	for (int i = 0; i < countFiles(row); ++i) {
		const ADFileEntry &entry = row.files[i];
		SizeMD5Map::const_iterator found = examined.find(TinselMetaEngineDetection::installedName(entry.fileName));
		if (found == examined.end())
			return false;
		if (entry.md5 && found->_value.md5 != entry.md5)
			return false;
		if (entry.fileSize != -1 && entry.fileSize != found->_value.size)
			return false;
	}
	return true;
}

} // namespace

TinselMetaEngineDetection::TinselMetaEngineDetection() : TinselMetaEngineDetection(tinselGameDescriptions) {}

TinselMetaEngineDetection::TinselMetaEngineDetection(const TinselGameRecord *knownCopies)
	: AdvancedMetaEngineDetection(knownCopies, sizeof(TinselGameRecord), tinselGames) {
	// Tells the base class which numbers follow the common record in each row.
	engineFields = tinselEngineFields;
}

const DebugChannelInfo *TinselMetaEngineDetection::getDebugChannels() const {
	return tinselDebugChannels;
}

Common::String TinselMetaEngineDetection::installedName(const char *tableName) {
	Common::String name = Common::String(tableName).substr(0, kInstalledNameLength);
	for (size_t i = 0; i < name.size(); ++i) {
		if (name.c_str()[i] == '1') {
			// Only the first "1" goes: "disc11.dat" becomes "disc1.dat".
			name.deleteChar(i);
			break;
		}
	}
	return name;
}

ADDetectedGame TinselMetaEngineDetection::fallbackDetect(const FileNodeMap &, const Common::FSList &fslist,
                                                         ADDetectedGameExtraInfo **) const {
	const FileNodeMap files = installedFiles(fslist);

	// Each installed file is examined once, however many rows name it.
	SizeMD5Map examined;
	for (const ADGameDescription *row = firstRow(); row; row = nextRow(row)) {
		if (!isInstalledGameRow(*row))
			continue;
		for (int f = 0; f < countFiles(*row); ++f) {
			const Common::String name = installedName(row->files[f].fileName);
			FileNodeMap::const_iterator node = files.find(name);
			// A name that is not installed gets no entry, which makes rowMatches() reject the rows
			// that need it.
			if (node != files.end() && !examined.contains(name))
				examined.setVal(name, examine(node->_value, md5ByteLimit));
		}
	}

	// A row naming no file would claim every directory.
	const ADGameDescription *best = nullptr;
	int bestCount = 0;
	for (const ADGameDescription *row = firstRow(); row; row = nextRow(row)) {
		const int count = countFiles(*row);
		// With matching rows of 2, 3 and 3 files, the third is kept, because an equal count
		// replaces the earlier choice. The file comparison stands last, so rows that cannot win
		// skip it.
		if (isInstalledGameRow(*row) && count > 0 && count >= bestCount && rowMatches(*row, examined)) {
			best = row;
			bestCount = count;
		}
	}
	// If no row matched, best is still null and the result carries no game.
	return ADDetectedGame(best);
}

REGISTER_DETECTION_MODULE(TINSEL, TinselMetaEngineDetection)
