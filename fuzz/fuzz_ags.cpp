// Adventure Game Studio detection, from the signature test to the module's
// answer for a directory: the table's matches, the signature check of a
// name-only match, and the fallback that digests a game file's leading
// bytes and looks its digest and size up in the table.
//
// Input: a choice byte, then the file's bytes.
//   bits 0-2: the name the file is laid under (candidates of the fallback,
//             the built-in table's name, and names the fallback passes over);
//   bit 3:    an executable without the signature is listed before it;
//   bit 4:    the table is one row naming the file with the digest of its
//             leading bytes (else the built-in table);
//   bit 5:    that row's size is one more than the file's (a name-only match);
//   bit 6:    the target that scans for games is the active one.
//
// Besides surviving: a directory whose files carry no signature yields no
// game unless a row names a file exactly or the scan target asks; and a game
// file under a candidate name is reported, with the size and leading-bytes
// digest of the file's own bytes.

#include "common/config-manager.h"
#include "common/md5.h"
#include "common/memstream.h"
#include "engines/ags/detection.h"
#include "engines/ags/game_file.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <memory>

using namespace FuzzSupport;

namespace {

struct Name {
	const char *fileName;
	bool candidate;
};

const Name kNames[] = {
	{"ac2game.dat", true}, {"game.ags", true},     {"Game.EXE", true}, {"tale.exe", true},
	{"agsgame.dat", false}, {"game.bin", false}, {"AC2GAME.DAT", true}, {"winsetup.exe", true},
};

const char *const kForeignExecutable = "0setup.exe";
const uint32_t kDigestedBytes = 5000;

enum Choice : uint8_t { kNameBits = 7, kForeignFirst = 8, kOwnRow = 16, kRowSizeDiffers = 32, kScanTarget = 64 };

const PlainGameDescriptor kGameIds[] = {
	{"ags", "Adventure Game Studio Game"},
	{"ags-scan", "AGS Game Scanner"},
	{"testgame", "Test Game"},
	{nullptr, nullptr},
};

// A one-row table naming `fileName` with `md5` and `size`.
class OneRowTable {
public:
	OneRowTable(const char *fileName, const std::string &md5, int64_t size) : _md5(md5) {
		_rows[0] = AGS::AGSGameRecord{
			{"testgame", "", {{fileName, 0, _md5.c_str(), size}, AD_LISTEND}, Common::UNK_LANG, Common::kPlatformUnknown, 0, "\x27"}, 0, 0};
		_rows[1] = AGS::AGSGameRecord{AD_TABLE_END_MARKER, 0, 0};
	}
	const AGS::AGSGameRecord *rows() const { return _rows; }

private:
	std::string _md5;
	AGS::AGSGameRecord _rows[2];
};

class ScanTarget {
public:
	ScanTarget() {
		ConfMan.addGameDomain("scanner");
		ConfMan.set("gameid", "ags-scan", "scanner");
		ConfMan.setActiveDomain("scanner");
	}
	~ScanTarget() { ConfMan.reset(); }
	ScanTarget(const ScanTarget &) = delete;
	ScanTarget &operator=(const ScanTarget &) = delete;
};

bool reportsFile(const DetectedGames &games, const char *fileName, int64_t size, const std::string &md5) {
	return std::any_of(games.begin(), games.end(), [&](const DetectedGame &game) {
		const auto it = game.matchedFiles.find(fileName);
		return it != game.matchedFiles.end() && it->_value.size == size && it->_value.md5 == md5.c_str();
	});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	const uint8_t choice = cursor.byte();
	const Name &name = kNames[choice & kNameBits];
	const uint8_t *bytes = cursor.restData();
	const size_t length = cursor.restSize();

	bool signature = false;
	guarded([&] {
		Common::MemoryReadStream file(bytes, uint32_t(length));
		signature = AGS::isAgsGameFile(file);
	});

	Scratch::clear();
	Scratch::write(name.fileName, bytes, length);
	if (choice & kForeignFirst)
		Scratch::write(kForeignExecutable, reinterpret_cast<const uint8_t *>("MZ setup program"), 16);
	Common::FSList listing;
	Scratch::rootNode().getChildren(listing, Common::FSNode::kListAll);

	const std::string md5 = Common::computeMD5AsString(bytes, std::min<size_t>(length, kDigestedBytes)).c_str();
	const bool ownRow = choice & kOwnRow;
	const bool rowSizeDiffers = choice & kRowSizeDiffers;
	const OneRowTable table(name.fileName, md5, int64_t(length) + (rowSizeDiffers ? 1 : 0));
	std::unique_ptr<AGSMetaEngineDetection> detector(ownRow ? new AGSMetaEngineDetection(table.rows(), kGameIds)
	                                                        : new AGSMetaEngineDetection());
	std::unique_ptr<ScanTarget> scanTarget(choice & kScanTarget ? new ScanTarget() : nullptr);

	DetectedGames games;
	if (!guarded([&] { games = detector->detectGames(listing); }))
		return 0;
	if (scanTarget)
		return 0;
	const bool exactRow = ownRow && !rowSizeDiffers;
	if (!signature && !exactRow && !games.empty())
		std::abort();
	if (signature && name.candidate && !reportsFile(games, name.fileName, int64_t(length), md5))
		std::abort();
	return 0;
}
