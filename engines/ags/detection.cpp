#include "engines/ags/detection.h"

#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/file.h"
#include "common/file-digests.h"
#include "common/md5.h"
#include "common/textconsole.h"
#include "engines/ags/detection_tables.h"
#include "engines/ags/game_file.h"
#include "engines/ags/options-widget.h"

namespace {

// The fallback's digests cover as many leading bytes as the table's.
const uint32_t kFallbackMd5Bytes = 5000;

// The game identifier of the target that scans for unrecognised games.
const char *const kScanGameId = "ags-scan";
const char *const kGenericGameId = "ags";
const char *const kFallbackTargetSuffix = "-fallback";

ADGameDescription initialFallbackRecord() {
	ADGameDescription record = {};
	record.gameId = "";
	record.extra = "";
	record.files[0] = ADFileEntry{nullptr, 0, nullptr, -1};
	record.language = Common::UNK_LANG;
	record.platform = Common::kPlatformUnknown;
	record.flags = kGameFlagNone;
	record.guiOptions = "\x27";
	return record;
}

bool isCandidateName(const Common::String &name) {
	const Common::String lower = name.lowercased();
	return lower.hasSuffix(".exe") || lower.hasSuffix(".ags") || lower == "ac2game.dat";
}

bool nodeIsAgsGameFile(const Common::FSNode &node) {
	Common::File file;
	return file.open(node) && AGS::isAgsGameFile(file);
}

} // namespace

const DebugChannelInfo AGSMetaEngineDetection::debugFlagList[] = {
	{1, "Graphics", "Graphics debug level"},
	{2, "Path", "Pathfinding debug level"},
	{8, "FilePath", "File path debug level"},
	{4, "Scan", "Scan for unrecognised games"},
	{16, "Script", "Enable debug script dump"},
	{0, nullptr, nullptr}
};

AGSMetaEngineDetection::AGSMetaEngineDetection() : AGSMetaEngineDetection(AGS::GAME_DESCRIPTIONS, AGS::GAME_NAMES) {}

AGSMetaEngineDetection::AGSMetaEngineDetection(const AGS::AGSGameRecord *table, const PlainGameDescriptor *gameIds)
	: AdvancedMetaEngineDetection(table, sizeof(AGS::AGSGameRecord), gameIds), fallbackRecord(initialFallbackRecord()) {
	engineFields = AGS::agsEngineFields;
}

DetectedGames AGSMetaEngineDetection::detectGames(const Common::FSList &fslist) const {
	DetectedGames games;
	if (fslist.empty())
		return games;

	FileNodeMap ownFiles;
	const FileNodeMap &allFiles = fileMapOf(fslist, ownFiles);
	const ADDetectedGames matches = detectGame(fslist.front().getParent(), allFiles, Common::UNK_LANG,
	                                           Common::kPlatformUnknown, Common::String());

	bool knownGame = false;
	for (const ADDetectedGame &match : matches) {
		if (!match.hasMismatchedFiles)
			knownGame = true;
		else if (!hasAgsGameFile(match, allFiles))
			continue;
		games.push_back(toDetectedGame(match));
	}
	if (knownGame)
		return games;

	const ADDetectedGame fallback = fallbackDetect(allFiles, fslist, nullptr);
	if (fallback.matchedRow) {
		DetectedGame game = toDetectedGame(fallback);
		game.preferredTarget += kFallbackTargetSuffix;
		games.push_back(game);
	}
	return games;
}

GUI::OptionsContainerWidget *AGSMetaEngineDetection::buildEngineOptionsWidgetStatic(GUI::GuiObject *boss,
                                                                                    const Common::String &name,
                                                                                    const Common::String &target) const {
	return new AGS3::AGSOptionsWidget(boss, name, target);
}

// A copy that differs from its row may be a release no row lists, or a
// file of another program that happens to share the name; the signature
// tells them apart.
bool AGSMetaEngineDetection::hasAgsGameFile(const ADDetectedGame &match, const FileNodeMap &allFiles) const {
	for (const auto &found : match.foundFileProps) {
		const FileNodeMap::const_iterator it = allFiles.find(found._key);
		if (it != allFiles.end() && nodeIsAgsGameFile(it->_value))
			return true;
	}
	return false;
}

ADDetectedGame AGSMetaEngineDetection::fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
                                                      ADDetectedGameExtraInfo **extraInfo) const {
	fallbackRecord.reset();
	if (ConfMan.get("gameid") == kScanGameId)
		return scanRequest();

	for (const Common::FSNode &node : fslist) {
		if (node.isDirectory() || !isCandidateName(node.getName()))
			continue;
		Candidate candidate;
		if (!readCandidate(node, candidate))
			continue;
		const ADGameDescription *listed = findListedRow(candidate);
		debugC(2, Common::kDebugGlobalDetection, "AGS: game file '%s' (%s), %s", candidate.fileName.c_str(),
		       candidate.md5.c_str(), listed ? "listed" : "unlisted");
		return reportCandidate(candidate, listed);
	}
	return ADDetectedGame();
}

// False for a file that does not open, lacks the signature or cannot be read.
bool AGSMetaEngineDetection::readCandidate(const Common::FSNode &node, Candidate &candidate) {
	Common::File file;
	if (!file.open(node) || !AGS::isAgsGameFile(file) || !file.seek(0, SEEK_SET))
		return false;
	const Common::String md5 = Common::computeStreamMD5AsString(file, kFallbackMd5Bytes);
	if (md5.empty())
		return false;
	candidate.fileName = node.getName();
	candidate.md5 = md5;
	candidate.size = file.size();
	return true;
}

// The first row with the file's digest and size; a file that shares only
// the digest of its leading bytes is another build of the game.
const ADGameDescription *AGSMetaEngineDetection::findListedRow(const Candidate &candidate) const {
	for (const ADGameDescription *row = firstRow(); row; row = nextRow(row)) {
		const ADFileEntry &file = row->files[0];
		if (file.md5 && candidate.md5 == file.md5 && file.fileSize == candidate.size)
			return row;
	}
	return nullptr;
}

// A listed copy is known, under its row's game; an unlisted one is the
// generic game and carries its file's details so the user can report it.
ADDetectedGame AGSMetaEngineDetection::reportCandidate(const Candidate &candidate, const ADGameDescription *listed) const {
	fallbackRecord.setGameId(listed ? listed->gameId : kGenericGameId);
	fallbackRecord.addFile(candidate.fileName, candidate.md5.c_str(), candidate.size);

	ADDetectedGame match = fallbackRecord.match();
	FileProperties props;
	props.size = candidate.size;
	props.md5 = candidate.md5;
	props.md5Bytes = Common::digestedBytes(kFallbackMd5Bytes, candidate.size);
	match.foundFileProps.setVal(candidate.fileName, props);
	match.hasMismatchedFiles = !listed;
	return match;
}

// The target that scans for games answers for whatever directory it is
// pointed at; the scan itself is the engine's business.
ADDetectedGame AGSMetaEngineDetection::scanRequest() const {
	fallbackRecord.row().gameId = kScanGameId;
	debugC(2, Common::kDebugGlobalDetection, "AGS: scan target, no file examined");
	return fallbackRecord.match();
}

REGISTER_DETECTION_MODULE(AGS, AGSMetaEngineDetection)
