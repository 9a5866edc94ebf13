#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "engines/nancy/detection_tables.h"

class NancyMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	NancyMetaEngineDetection() : AdvancedMetaEngineDetection(nancyGameDescriptions, sizeof(NancyGameRecord), nancyGames) {
		engineFields = nancyEngineFields;
		scanDepth = 2;
		directoryGlobList = nancyDirectoryGlobs;
	}

	const char *getEngineId() const override { return "nancy"; }
	const char *getName() const override { return "Nancy Drew"; }
	const char *getOriginalCopyright() const override { return "Nancy Drew games and The Vampire Diaries (C) Her Interactive"; }
	const DebugChannelInfo *getDebugChannels() const override { return nancyDebugChannels; }

	// The values are written into the target rather than registered as
	// defaults, so every call replaces what the target held. Without a
	// game target nothing is written: an empty name would mean the active
	// domain, and neither it nor the application's own domain is a game's.
	void registerDefaultSettings(const Common::String &target) const override {
		if (target.empty() || target.equalsIgnoreCase(Common::ConfigManager::kApplicationDomain))
			return;
		ConfMan.setInt("music_volume", kNancyMusicVolume, target);
		ConfMan.setInt("speech_volume", kNancySpeechVolume, target);
		ConfMan.setInt("sfx_volume", kNancySfxVolume, target);
		ConfMan.setBool("subtitles", true, target);
	}
};

REGISTER_DETECTION_MODULE(NANCY, NancyMetaEngineDetection)
