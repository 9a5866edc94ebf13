#include "base/detection/detection-export.h"
#include "common/file.h"
#include "common/gui-options.h"
#include "engines/fallback-record.h"
#include "engines/sludge/detection_tables.h"

#include <cstring>

namespace {

const DebugChannelInfo sludgeDebugChannels[] = {
	{1, "script", "Script debug level"},
	{2, "loading", "Data loading debug level"},
	{4, "stack", "Stack Machine debug level"},
	{8, "builtin", "Built-in debug level"},
	{16, "graphics", "Graphics debug level"},
	{32, "zBuffer", "ZBuffer debug level"},
	{64, "sound", "Sound debug level"},
	{0, nullptr, nullptr}
};

// Every compiled game file of the engine starts with these bytes.
const char kSludgeSignature[] = "SLUDGE";
const uint32_t kSludgeSignatureLength = sizeof(kSludgeSignature) - 1;

// The most bytes of a game file's name that the fallback record keeps.
const size_t kSludgeFileNameLength = 50;

SludgeGameRecord initialFallbackRecord() {
	SludgeGameRecord record = {};
	ADGameDescription &desc = record.desc;
	desc.gameId = "sludge";
	desc.extra = "";
	desc.language = Common::kLangEnglish;
	desc.platform = Common::kPlatformUnknown;
	desc.flags = kGameFlagBit19;
	desc.guiOptions = GUIO_NOMIDI;
	return record;
}

bool isGameFileName(const Common::String &lowerName) {
	return lowerName.hasSuffix(".slg") || lowerName == "gamedata";
}

bool hasSludgeSignature(const Common::FSNode &node) {
	Common::File file;
	if (!file.open(node))
		return false;
	char header[kSludgeSignatureLength];
	return file.read(header, kSludgeSignatureLength) == kSludgeSignatureLength &&
	       std::memcmp(header, kSludgeSignature, kSludgeSignatureLength) == 0;
}

} // namespace

class SludgeMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	SludgeMetaEngineDetection()
		: AdvancedMetaEngineDetection(sludgeGameDescriptions, sizeof(SludgeGameRecord), sludgeGames),
		  fallbackRecord(initialFallbackRecord()) {
		engineFields = sludgeEngineFields;
		scanDepth = 1;
	}

	const char *getEngineId() const override { return "sludge"; }
	const char *getName() const override { return "Sludge"; }
	const char *getOriginalCopyright() const override {
		return "Out Of Order, Frasse and the Peas of Kejick, The Interview, Life Flashes By and the other Sludge games (C) their respective authors";
	}
	const DebugChannelInfo *getDebugChannels() const override { return sludgeDebugChannels; }

	// Any game of the engine, known or not, by the signature of its game
	// file (a ".slg" file, or one named "gamedata"). The first such file of
	// the listing is reported as the generic game. A match points at this
	// module's fallback record, which stays valid until the module's next
	// fallback call.
	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		fallbackRecord.reset();
		for (const Common::FSNode &node : fslist) {
			if (node.isDirectory())
				continue;
			const Common::String name = node.getName().lowercased();
			if (!isGameFileName(name) || !hasSludgeSignature(node))
				continue;
			return matchOf(allFiles, name);
		}
		return ADDetectedGame();
	}

private:
	// The record names the game file, so that the host can show it. The
	// file's properties go with the match for the user to report the copy;
	// without them the match stands on the signature alone.
	ADDetectedGame matchOf(const FileNodeMap &allFiles, const Common::String &lowerName) const {
		fallbackRecord.addFile(lowerName.substr(0, kSludgeFileNameLength));

		ADDetectedGame match = fallbackRecord.match();
		FileProperties props;
		if (getFileProperties(allFiles, fallbackRecord.row(), lowerName, props)) {
			match.hasMismatchedFiles = true;
			match.foundFileProps.setVal(lowerName, props);
		}
		return match;
	}

	mutable FallbackRecord<SludgeGameRecord> fallbackRecord;
};

REGISTER_DETECTION_MODULE(SLUDGE, SludgeMetaEngineDetection)
