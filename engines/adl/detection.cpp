/*
 * Detects games from plain files through the base class and, only when that finds nothing, from
 * disk images. Each disk row that fits the request has its images looked up, decoded and hashed,
 * and the digest and size compared with the row. The properties are held in a map that lasts for
 * one detectGame call, so a later row naming the same image can reuse them. A row with all disks
 * present but different contents is still reported, marked as mismatched, unless the entry just
 * before it is for the same game and platform.
 */
#include "engines/adl/detection.h"

#include "base/detection/detection-export.h"
#include "engines/adl/nibble.h"
#include "engines/adl/woz.h"

#include "common/file.h"
#include "common/file-digests.h"
#include "common/md5.h"
#include "common/textconsole.h"

#include <memory>

namespace Adl {

namespace {

const DebugChannelInfo adlDebugChannels[] = {
	{1, "Script", "Trace script execution"},
	{0, nullptr, nullptr}
};

enum : uint32_t {
	kDiskDigestBytes = 16384,
	// One 13-sector track of decoded sectors.
	kThirteenSectorTrackBytes = 13 * kDiskSectorSize,
	kSixteenSectorImageSize = 35 * 16 * kDiskSectorSize,
	kThirteenSectorImageSize = 35 * 13 * kDiskSectorSize
};

const char *orEmpty(const char *s) { return s ? s : ""; }

// A null table counts as empty, and a row without a gameId ends the table; both give null, which
// stops the caller's loop.
const AdlGameRecord *diskRowAt(const AdlGameRecord *table, uint32_t index) {
	return table && table[index].desc.gameId ? &table[index] : nullptr;
}

// Language and extra are left out on purpose of the comparison, so variants of one game on one
// platform count as the same.
bool samePlatformGame(const ADDetectedGame &a, const ADGameDescription &row) {
	return Common::String(a.matchedRow->gameId) == row.gameId && a.matchedRow->platform == row.platform;
}

// Takes ownership of the image and frees it on return. The size returned is that of a complete
// 35-track disk, even though only the first tracks may have been decoded, so it does not depend on
// the byte limit.
int64_t digestOfDecodedImage(Common::SeekableReadStream *image, bool sixteen, Common::String &md5, uint32_t byteLimit) {
	std::unique_ptr<Common::SeekableReadStream> decoded(image);
	if (!decoded)
		return -1;
	md5 = Common::computeStreamMD5AsString(*decoded, byteLimit);
	return sixteen ? kSixteenSectorImageSize : kThirteenSectorImageSize;
}

int64_t computeWozMD5(Common::File &file, const Common::String &name, Common::String &md5, uint32_t byteLimit,
                      uint32_t tracks) {
	const int version = readWozVersion(file, name);
	if (version == 0)
		return -1;
	// The sector format has to be known before the image can be decoded, so track 0 is read by
	// itself first and examined.
	std::unique_ptr<Common::SeekableReadStream> track0(readWozTrack(file, name, 0, version == 2));
	if (!track0)
		return -1;
	const bool sixteen = isSixteenSectorTrack(*track0, static_cast<uint32_t>(track0->size()));
	return digestOfDecodedImage(readWozImage(file, name, sixteen, tracks), sixteen, md5, byteLimit);
}

} // namespace

// The track count is worked out from the smaller 13-sector track, which makes it enough for both
// formats. With 256-byte sectors such a track holds 3328 bytes, so a limit of 16384 gives 16384 /
// 3328 + 1 = 5 tracks, or 16640 bytes.
int64_t computeMD5(const Common::FSNode &node, Common::String &md5, uint32_t byteLimit) {
	Common::File file;
	if (!file.open(node))
		return -1;

	const Common::String name = node.getName();
	// Only the tracks the digest covers are decoded.
	const uint32_t tracks = byteLimit / kThirteenSectorTrackBytes + 1;

	// Both the ending and the exact size must fit; a ".nib" file of another size is hashed as it
	// stands, like an ordinary file.
	if (name.matchString("*.nib", true) && file.size() == kNibbleImageSize) {
		const bool sixteen = isSixteenSectorTrack(file, kNibbleTrackSize);
		// The format test reads from this same file, so the position is set back before decoding
		// starts.
		file.seek(0);
		return digestOfDecodedImage(readNibbleImage(file, name, sixteen, tracks), sixteen, md5, byteLimit);
	}
	if (name.matchString("*.woz", true))
		return computeWozMD5(file, name, md5, byteLimit, tracks);

	md5 = Common::computeStreamMD5AsString(file, byteLimit);
	return md5.empty() ? -1 : file.size();
}

AdlMetaEngineDetection::AdlMetaEngineDetection() : AdlMetaEngineDetection(adlGameDescriptions, adlDiskTable) {}

AdlMetaEngineDetection::AdlMetaEngineDetection(const AdlGameRecord *fileTable, const AdlGameRecord *diskTable)
	: AdvancedMetaEngineDetection(fileTable, sizeof(AdlGameRecord), adlGames, adlOptionsList), _diskTable(diskTable) {
	engineFields = adlEngineFields;
}

const char *AdlMetaEngineDetection::getOriginalCopyright() const {
	return "Hi-Res Adventure games (C) Sierra On-Line";
}

const DebugChannelInfo *AdlMetaEngineDetection::getDebugChannels() const { return adlDebugChannels; }

// The result tells only whether the file exists. A file that cannot be hashed also gives true but
// leaves no entry in the map, so callers must be ready to find none.
bool AdlMetaEngineDetection::addFileProps(const FileNodeMap &allFiles, const Common::String &fname,
                                          FilePropertiesMap &props) const {
	if (props.contains(fname))
		return true;
	FileNodeMap::const_iterator it = allFiles.find(fname);
	if (it == allFiles.end())
		return false;

	FileProperties fileProps;
	fileProps.size = computeMD5(it->_value, fileProps.md5, kDiskDigestBytes);
	fileProps.md5Bytes = Common::digestedBytes(kDiskDigestBytes, fileProps.size);
	if (fileProps.size != -1) {
		debugC(3, Common::kDebugGlobalDetection, "> '%s': '%s'", fname.c_str(), fileProps.md5.c_str());
		props.setVal(fname, fileProps);
	}
	return true;
}

// An unknown language or platform, in the request or in the row, fits anything. A row flagged
// kGameFlagMatchesEnglish also answers a request for English whatever its own language is. The
// extra text counts only when bit 0 of matcherFlags is set and the request gives one; a row
// without extra then compares as empty text and is refused.
bool AdlMetaEngineDetection::rowAnswersRequest(const ADGameDescription &row, Common::Language language,
                                               Common::Platform platform, const Common::String &extra) const {
	if (language != Common::UNK_LANG && row.language != Common::UNK_LANG && row.language != language &&
	    !(language == Common::kLangEnglish && (row.flags & kGameFlagMatchesEnglish)))
		return false;
	if (platform != Common::kPlatformUnknown && row.platform != Common::kPlatformUnknown && row.platform != platform)
		return false;
	if ((matcherFlags & 1) && !extra.empty() && extra != orEmpty(row.extra))
		return false;
	return true;
}

// Looks for every disk of the row under the endings of its platform and
// compares what was found; false when a disk is missing.
bool AdlMetaEngineDetection::matchDiskFiles(const ADGameDescription &row, const FileNodeMap &allFiles,
                                            FilePropertiesMap &props, ADDetectedGame &game) const {
	for (int i = 0; i < kADMaxFiles && row.files[i].fileName; ++i) {
		const ADFileEntry &entry = row.files[i];
		Common::String usedName;
		for (const DiskImageExtension *ext = diskImageExtensions; ext->extension; ++ext) {
			if (ext->platform != row.platform)
				continue;
			const Common::String candidate = Common::String(entry.fileName) + ext->extension;
			if (!addFileProps(allFiles, candidate, props))
				continue;
			// The first ending in table order that exists supplies the disk; any later one is
			// reported and dropped from the map.
			if (usedName.empty()) {
				usedName = candidate;
			} else {
				warning("Ignoring '%s' (already found '%s')", candidate.c_str(), usedName.c_str());
				props.erase(candidate);
			}
		}
		if (usedName.empty())
			return false;

		// An image that exists but could not be hashed has no entry, so default properties stand
		// in for it here.
		const FileProperties found = props.getValOrDefault(usedName, FileProperties());
		game.foundFileProps.setVal(usedName, found);
		// After one mismatch the remaining disks are still looked up, since a missing one rejects
		// the whole row, but they are no longer compared.
		if (game.hasMismatchedFiles)
			continue;

		// The digest is compared before the size. A row with a null md5 skips the digest test, and
		// a fileSize of -1 accepts any size.
		if (entry.md5 && found.md5 != entry.md5) {
			debugC(3, Common::kDebugGlobalDetection, "MD5 Mismatch. Skipping (%s) (%s)", entry.md5, found.md5.c_str());
			game.hasMismatchedFiles = true;
		} else if (entry.fileSize != -1 && entry.fileSize != found.size) {
			debugC(3, Common::kDebugGlobalDetection, "Size Mismatch. Skipping");
			game.hasMismatchedFiles = true;
		} else {
			debugC(3, Common::kDebugGlobalDetection, "Matched file: %s", usedName.c_str());
		}
	}
	return true;
}

ADDetectedGames AdlMetaEngineDetection::detectGame(const Common::FSNode &parent, const FileNodeMap &allFiles,
                                                   Common::Language language, Common::Platform platform,
                                                   const Common::String &extra) const {
	ADDetectedGames matched = AdvancedMetaEngineDetection::detectGame(parent, allFiles, language, platform, extra);
	if (!matched.empty())
		return matched;

	debugC(3, Common::kDebugGlobalDetection, "Starting disk image detection in dir '%s'",
	       parent.getPath().toString().c_str());
	FilePropertiesMap props;

	// The index g goes up on skipped rows too, so the number in the log messages is the row's
	// place in the disk table.
	for (uint32_t g = 0; const AdlGameRecord *record = diskRowAt(_diskTable, g); ++g) {
		const ADGameDescription &row = record->desc;
		ADDetectedGame game(&row);
		if (!rowAnswersRequest(row, language, platform, extra))
			continue;
		if (!matchDiskFiles(row, allFiles, props, game))
			continue;

		// Only the last entry is looked at, so rows of one game and platform are merged only when
		// no other game's result comes between them.
		const bool sameAsLast = !matched.empty() && samePlatformGame(matched.back(), row);
		if (!game.hasMismatchedFiles) {
			debugC(2, Common::kDebugGlobalDetection, "Found game: %s (%s/%s) (%d)", row.gameId,
			       Common::getPlatformDescription(row.platform), Common::getLanguageDescription(row.language), g);
			// A full match replaces the partial one of the same game just before it.
			if (sameAsLast)
				matched.pop_back();
			matched.push_back(game);
		} else {
			debugC(5, Common::kDebugGlobalDetection, "Skipping game: %s (%s/%s) (%d)", row.gameId,
			       Common::getPlatformDescription(row.platform), Common::getLanguageDescription(row.language), g);
			// In a run of partial matches for one game only the first is kept, and a partial match
			// never displaces a full one. Partial, full, partial for the same game therefore
			// leaves just the full match.
			if (!sameAsLast)
				matched.push_back(game);
		}
	}
	return matched;
}

} // namespace Adl

REGISTER_DETECTION_MODULE(ADL, Adl::AdlMetaEngineDetection)
