/*
 * Implements a detection module that supports no games and returns an empty result unless the
 * listing holds a marker file. The markers are tested in the order crash, hang, error, so the
 * first one present decides.
 */
#include "test/plugin/fault-module.h"

#include "base/detection/detection-export.h"
#include "common/textconsole.h"
#include "engines/metaengine.h"

#include <csignal>

#include <unistd.h>

namespace {

// Looks only at the nodes of the listing itself and does not descend into directories.
bool holds(const Common::FSList &listing, const char *name) {
	for (const Common::FSNode &node : listing) {
		if (node.getName() == name)
			return true;
	}
	return false;
}

} // namespace

class FaultMetaEngineDetection : public MetaEngineDetection {
public:
	const char *getName() const override { return "Fault module of the tests"; }
	const char *getEngineId() const override { return FaultModule::kEngineId; }
	const char *getOriginalCopyright() const override { return "No game"; }
	PlainGameList getSupportedGames() const override { return PlainGameList(); }
	PlainGameDescriptor findGame(const char *gameId) const override { return PlainGameDescriptor::empty(); }

	DetectedGames detectGames(const Common::FSList &listing) const override {
		if (holds(listing, FaultModule::kCrashMarker))
			raise(SIGKILL);
		if (holds(listing, FaultModule::kHangMarker)) {
			// pause() returns once a signal handler has run, so the loop goes back to waiting.
			for (;;)
				pause();
		}
		if (holds(listing, FaultModule::kErrorMarker))
			error("%s", FaultModule::kErrorText);
		return DetectedGames();
	}
};

REGISTER_DETECTION_MODULE(FAULT, FaultMetaEngineDetection)
