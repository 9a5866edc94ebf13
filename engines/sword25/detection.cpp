/*
 * Describes the Broken Sword 2.5 engine to the detector through its table of copies, scan
 * settings, debug channels and a speech option. The constructor hands the tables to the base
 * class, and the closing macro registers the class as the SWORD25 module.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/sword25/detection_tables.h"

namespace {

// Channel ids are separate bits, and the row with id 0 and null names ends the list.
const DebugChannelInfo sword25DebugChannels[] = {
	{1, "Script", "Script debug level"},
	{2, "Sound", "Sound debug level"},
	{0, nullptr, nullptr}
};

const char *const sword25DirectoryGlobs[] = {
	"system",
	nullptr
};

// Every copy offers the same option, whatever its codes.
const ExtraOptionInfo sword25Options[] = {
	{"Use English speech", "Use English speech instead of German for every language other than German", "english_speech", false},
	{nullptr, nullptr, nullptr, false}
};

} // namespace

class Sword25MetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	Sword25MetaEngineDetection() : AdvancedMetaEngineDetection(sword25GameDescriptions, sizeof(ADGameDescription), sword25Games) {
		defaultGuiOptions = GUIO_NOMIDI;
		// Depth and directory list belong together: the second level lets the scan look inside
		// "system".
		scanDepth = 2;
		directoryGlobList = sword25DirectoryGlobs;
	}

	const char *getEngineId() const override { return "sword25"; }
	const char *getName() const override { return "Broken Sword 2.5"; }
	const char *getOriginalCopyright() const override { return "Broken Sword 2.5 (C) Team Mindfactory"; }
	const DebugChannelInfo *getDebugChannels() const override { return sword25DebugChannels; }

	const ExtraOptionList getExtraGuiOptions(const Common::String &target) const override {
		return makeExtraOptionList(sword25Options);
	}
};

REGISTER_DETECTION_MODULE(SWORD25, Sword25MetaEngineDetection)
