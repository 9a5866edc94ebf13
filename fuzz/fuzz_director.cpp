// Director detection, from a Windows projector's trailer to the module's
// answer for a directory: the bundle marker, the version resource read
// through the executable's resources, the file's properties, and the
// naming lines of a stand-alone test movie.
//
// Input: a choice byte, then the file's bytes.
//   bits 0-2: the name the file is laid under (projector names, test movie
//             names in either case, a name the module passes over);
//   bit 3:    an executable that is not a projector is listed before it.
//
// Besides surviving: the module's answer agrees with the readers run on the
// bytes in memory. A projector name yields a game exactly when the bytes
// are a projector, with the version text the resources give and the size
// and leading-bytes digest of the file's own bytes; a test movie's name
// always yields one; any other name none.

#include "base/detection/detection-export.h"
#include "common/md5.h"
#include "common/memstream.h"
#include "engines/advancedDetector.h"
#include "engines/director/movie_texts.h"
#include "engines/director/projector.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <memory>

DECLARE_DETECTION_MODULE(DIRECTOR)

using namespace FuzzSupport;

namespace {

enum class Kind : uint8_t { kProjector, kMovie, kOther };

struct Name {
	const char *fileName;
	Kind kind;
};

const Name kNames[] = {
	{"game.exe", Kind::kProjector},
	{"PROJECTOR.EXE", Kind::kProjector},
	{"A_Projector_With_A_Really_Long_Name_Of_Sixty_Chars.EXE", Kind::kProjector},
	{"d2-mac", Kind::kMovie},
	{"D4-WIN", Kind::kMovie},
	{"director-movie", Kind::kMovie},
	{"movie.dir", Kind::kOther},
	{"d5-win", Kind::kOther},
};

const char *const kOtherExecutable = "0setup.exe";
const size_t kExtraLength = 254;

enum Choice : uint8_t { kNameBits = 7, kOtherFirst = 8 };

const MetaEngineDetection &module() {
	static const std::unique_ptr<PluginObject> instance(g_DIRECTOR_DETECTION_getObject());
	return dynamic_cast<const MetaEngineDetection &>(*instance);
}

bool reportsProjector(const DetectedGames &games, const Name &name, const uint8_t *bytes, size_t length,
                      const Common::String &versionText) {
	return std::any_of(games.begin(), games.end(), [&](const DetectedGame &game) {
		const auto it = game.matchedFiles.find(name.fileName);
		if (it == game.matchedFiles.end() || game.extra != versionText.substr(0, kExtraLength))
			return false;
		const FileProperties &props = it->_value;
		const size_t digested = props.md5Bytes < 0 ? length : std::min<size_t>(length, size_t(props.md5Bytes));
		return props.size == int64_t(length) && props.md5 == Common::computeMD5AsString(bytes, digested);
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

	uint16_t version = 0;
	Common::String versionText;
	guarded([&] {
		Common::MemoryReadStream file(bytes, uint32_t(length));
		version = Director::WindowsProjector::readVersion(file);
		versionText = Director::WindowsProjector::versionText(file, version ? version : 400);
	});
	guarded([&] {
		Common::MemoryReadStream movie(bytes, uint32_t(length));
		Director::MovieTexts texts;
		texts.overrideFrom(movie);
		texts.versionNumber();
	});

	Scratch::clear();
	Scratch::write(name.fileName, bytes, length);
	if (choice & kOtherFirst)
		Scratch::write(kOtherExecutable, reinterpret_cast<const uint8_t *>("MZ setup program"), 16);
	Common::FSList listing;
	Scratch::rootNode().getChildren(listing, Common::FSNode::kListAll);
	DetectedGames games;
	if (!guarded([&] { games = module().detectGames(listing); }))
		return 0;

	switch (name.kind) {
	case Kind::kProjector:
		if (version ? !reportsProjector(games, name, bytes, length, versionText) : !games.empty())
			std::abort();
		break;
	case Kind::kMovie:
		if (games.empty())
			std::abort();
		break;
	case Kind::kOther:
		if (!games.empty())
			std::abort();
		break;
	}
	return 0;
}
