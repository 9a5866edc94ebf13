/*
 * Couples the shared detector to rows that extend the common record with a type, features and four
 * further words, and registers the module under KYRA.
 */
#include "base/detection/detection-export.h"
#include "engines/kyra/detection_tables.h"

class KyraMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	KyraMetaEngineDetection() : AdvancedMetaEngineDetection(kyraGameDescriptions, sizeof(KyraGameRecord), kyraGames, kyraOptionsList) {
		engineFields = kyraEngineFields;
		// The table's digests cover the first megabyte of each file.
		md5ByteLimit = 1024 * 1024;
		scanDepth = 2;
		directoryGlobList = kyraDirectoryGlobs;
	}

	const char *getEngineId() const override { return "kyra"; }
	const char *getName() const override { return "Kyra"; }
	const char *getOriginalCopyright() const override {
		// Adjacent literals join into one string, so the notice has three lines, with a break
		// after the first and the second.
		return "The Legend of Kyrandia (C) Westwood Studios\n"
		       "Lands of Lore: The Throne of Chaos (C) Westwood Studios\n"
		       "Eye of the Beholder (C) TSR, Inc., (C) Strategic Simulations, Inc.";
	}
	const DebugChannelInfo *getDebugChannels() const override { return kyraDebugChannels; }
};

REGISTER_DETECTION_MODULE(KYRA, KyraMetaEngineDetection)
