#ifndef ENGINES_RUNTIME_FALLBACK_H
#define ENGINES_RUNTIME_FALLBACK_H

// Handing a directory that no table row names to the engine's run-time
// plugin, for modules whose engine recognises more copies than detection
// can (because it reads the game's own packages or scripts).
//
// The steps, each ending the hand-off with no match:
// 1. the user has switched it off: the setting
//    "always_run_fallback_detection_extern" is present (active domain, then
//    the application domain) and false; the module's "disabled" warning is
//    logged on every such call;
// 2. the module is not registered with EngineMan: silently;
// 3. PluginMan has no run-time plugin for it: the module's "missing engine"
//    warning is logged while the module's flag says it is due, and the flag
//    is cleared, so it is told once per run;
// 4. the run-time plugin's object is no AdvancedMetaEngine: a broken
//    invariant of the host, ended by `error` "Invalid cast of plugin %s";
// 5. the engine offers no fallback of its own (it keeps the default).
// Otherwise the result is the engine's fallbackDetectExtern for the
// module's md5ByteLimit and the files, without extra information.

#include "engines/advancedDetector.h"

// The texts a module logs, and its flag that the missing-engine warning is
// still due (set when the plugin is loaded, cleared once told).
struct TARVEX_API RunTimeFallbackNotices {
	const char *disabledWarning;
	const char *engineMissingWarning;
	bool &engineMissingWarningDue;
};

TARVEX_API ADDetectedGame detectWithRunTimeEngine(const AdvancedMetaEngineDetection &module,
                                                  const RunTimeFallbackNotices &notices,
                                                  const FileNodeMap &allFiles, const Common::FSList &fslist);

#endif
