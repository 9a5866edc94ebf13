/*
 * Describes one game to the shared table-driven detector: the constructor passes the rows, their
 * size and the title list to the base class, then adjusts its inherited settings. Matching itself
 * is inherited.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "engines/lure/detection_tables.h"

class LureMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	// The row size must be the extended record's, or stepping to a second row would land inside
	// the first.
	LureMetaEngineDetection() : AdvancedMetaEngineDetection(lureGameDescriptions, sizeof(LureGameRecord), lureGames) {
		engineFields = lureEngineFields;
		md5ByteLimit = 1024;
		// A requested variant text rules out rows with another one.
		matcherFlags = 1;
		defaultGuiOptions = GUIO_NOSPEECH;
	}

	const char *getEngineId() const override { return "lure"; }
	const char *getName() const override { return "Lure of the Temptress"; }
	const char *getOriginalCopyright() const override { return "Lure of the Temptress (C) Revolution Software, published by Virgin Games"; }
	const DebugChannelInfo *getDebugChannels() const override { return lureDebugChannels; }
};

REGISTER_DETECTION_MODULE(LURE, LureMetaEngineDetection)
