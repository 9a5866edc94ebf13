/*
 * Follows a chain from the detection module's identifier to its registered plugin, from there to
 * the run-time plugin and on to the engine object, which is asked about the files. An absent
 * plugin ends the chain with an empty result.
 */
#include "engines/runtime-fallback.h"

#include "common/config-manager.h"
#include "common/textconsole.h"
#include "engines/plugins.h"

namespace {

const char kFallbackSettingKey[] = "always_run_fallback_detection_extern";

// An absent key counts as not switched off, so presence is tested before the value.
bool switchedOffByUser() {
	return ConfMan.hasKey(kFallbackSettingKey) && !ConfMan.getBool(kFallbackSettingKey);
}

} // namespace

ADDetectedGame detectWithRunTimeEngine(const AdvancedMetaEngineDetection &module, const RunTimeFallbackNotices &notices,
                                       const FileNodeMap &allFiles, const Common::FSList &fslist) {
	if (switchedOffByUser()) {
		warning("%s", notices.disabledWarning);
		return ADDetectedGame();
	}

	const Plugin *detectionPlugin = EngineMan.findPlugin(module.getEngineId());
	if (!detectionPlugin)
		return ADDetectedGame();

	const Plugin *enginePlugin = PluginMan.getEngineFromMetaEngine(detectionPlugin);
	if (!enginePlugin) {
		if (notices.engineMissingWarningDue) {
			warning("%s", notices.engineMissingWarning);
			// The notices are const, but this member is a reference: the write reaches the
			// module's own flag, and later calls stay quiet.
			notices.engineMissingWarningDue = false;
		}
		return ADDetectedGame();
	}

	const AdvancedMetaEngine *engine = dynamic_cast<const AdvancedMetaEngine *>(enginePlugin->getObject());
	if (!engine)
		error("Invalid cast of plugin %s", enginePlugin->getName());

	bool keptDefault = false;
	ADDetectedGame match = engine->askFallbackDetectExtern(module.getMD5ByteLimit(), allFiles, fslist, keptDefault);
	if (keptDefault)
		debugC(2, Common::kDebugGlobalDetection, "%s: the run-time engine offers no fallback detection", module.getEngineId());
	// However the engine told the copy, detection took its word for it.
	match.kind = MatchKind::kOwn;
	return match;
}
