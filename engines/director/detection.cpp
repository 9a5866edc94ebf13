#include "base/detection/detection-export.h"
#include "common/file.h"
#include "common/textconsole.h"
#include "engines/director/detection_tables.h"
#include "engines/director/movie_texts.h"
#include "engines/director/projector.h"
#include "engines/fallback-record.h"

#include <memory>

namespace {

// The most bytes of a projector's name and of its version text that the
// fallback record keeps.
const size_t kFallbackFileNameLength = 50;
const size_t kFallbackExtraLength = 254;

const char *const kFallbackTarget = "director-fallback";

DirectorGameRecord initialFallbackRecord() {
	DirectorGameRecord record = {};
	ADGameDescription &desc = record.desc;
	desc.gameId = "director";
	desc.extra = "";
	desc.files[0] = ADFileEntry{nullptr, 0, nullptr, -1};
	desc.language = Common::UNK_LANG;
	desc.platform = Common::kPlatformWindows;
	desc.flags = kGameFlagNone;
	desc.guiOptions = "";
	return record;
}

} // namespace

// Titles made with Director are many and their releases vary, so copies the
// table does not know are still offered for play. The fallback recognises
// the engine's stand-alone test movies by name and Windows projectors by
// their trailer, and reports them as the generic game.
class DirectorMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	DirectorMetaEngineDetection()
		: AdvancedMetaEngineDetection(directorGameDescriptions, sizeof(DirectorGameRecord), directorGames),
		  fallbackRecord(initialFallbackRecord()) {
		engineFields = directorEngineFields;
		scanDepth = 5;
		directoryGlobList = directoryGlobs;
		for (const DirectorMovieName &movie : directorMovieNames)
			movieNames.setVal(movie.name, true);
	}

	const char *getEngineId() const override { return "director"; }
	const char *getName() const override { return "Macromedia Director"; }
	const char *getOriginalCopyright() const override {
		return "Macromedia Director (C) Macromedia, Inc.\nTitles made with it (C) their respective publishers";
	}
	const DebugChannelInfo *getDebugChannels() const override { return directorDebugChannels; }

	bool canPlayUnknownVariants() const override { return true; }

	// The first listed file that is a test movie or a projector wins. A
	// match points at this module's fallback record, which stays valid until
	// the module's next fallback call.
	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		fallbackRecord.reset();
		for (const Common::FSNode &node : fslist) {
			if (node.isDirectory())
				continue;
			const Common::String name = node.getName().lowercased();
			ADDetectedGame match;
			if (movieNames.contains(name))
				match = detectMovie(node, name, extraInfo);
			else if (name.hasSuffix(".exe"))
				match = detectProjector(allFiles, node, name);
			if (match.matchedRow)
				return match;
		}
		return ADDetectedGame();
	}

private:
	typedef Common::HashMap<Common::String, bool, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> NameSet;

	// A test movie's own lines may rename it; its platform and version
	// come from the name's table entry unless they do.
	ADDetectedGame detectMovie(const Common::FSNode &node, const Common::String &name, ADDetectedGameExtraInfo **extraInfo) const {
		Common::File file;
		if (!file.open(node))
			return ADDetectedGame();

		Director::MovieTexts texts;
		for (const DirectorMovieName &movie : directorMovieNames) {
			if (!name.equalsIgnoreCase(movie.name))
				continue;
			texts.target = kFallbackTarget;
			texts.platform = movie.platform;
			texts.version = movie.version;
			texts.display = Common::String::format("Director Movie %s/v%s", movie.platform, movie.version);
		}
		texts.overrideFrom(file);

		fallbackRecord.record().version = texts.versionNumber();
		fallbackRecord.row().platform = Common::parsePlatform(texts.platform);
		if (extraInfo) {
			std::unique_ptr<ADDetectedGameExtraInfo> info(new ADDetectedGameExtraInfo());
			info->displayName = texts.display;
			info->targetId = texts.target;
			*extraInfo = info.release();
		}
		return fallbackRecord.match();
	}

	// The record names the projector and its version; the file's properties
	// go with the match so that the user can report the copy.
	ADDetectedGame detectProjector(const FileNodeMap &allFiles, const Common::FSNode &node, const Common::String &name) const {
		Common::String versionText;
		{
			Common::File file;
			if (!file.open(node))
				return ADDetectedGame();
			const uint16_t version = Director::WindowsProjector::readVersion(file);
			if (!version)
				return ADDetectedGame();
			fallbackRecord.record().version = version;
			versionText = Director::WindowsProjector::versionText(file, version);
		}

		fallbackRecord.addFile(name.substr(0, kFallbackFileNameLength));
		fallbackRecord.setExtra(versionText.substr(0, kFallbackExtraLength));
		warning("Director fallback detection %s", fallbackRecord.row().extra);

		ADDetectedGame match = fallbackRecord.match();
		FileProperties props;
		const Common::String listedName = node.getName();
		if (getFileProperties(allFiles, fallbackRecord.row(), listedName, props)) {
			match.hasMismatchedFiles = true;
			match.foundFileProps.setVal(listedName, props);
		}
		return match;
	}

	NameSet movieNames;
	mutable FallbackRecord<DirectorGameRecord> fallbackRecord;
};

REGISTER_DETECTION_MODULE(DIRECTOR, DirectorMetaEngineDetection)
