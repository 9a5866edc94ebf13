/*
 * Describes the CGE2 engine to the detector: the base class matches directories against the
 * release table, and when that names nothing, the fallback matches by file name and then checks
 * the volume's contents.
 */
#include "base/detection/detection-export.h"
#include "engines/cge/volume_fallback.h"
#include "engines/cge2/detection_tables.h"
#include "engines/cge2/fileio.h"

namespace CGE2 {

static const DebugChannelInfo cge2DebugChannels[] = {
	{1, "opcode", "CGE2 opcode debug channel"},
	{0, nullptr, nullptr}
};

class CGE2MetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	CGE2MetaEngineDetection() : AdvancedMetaEngineDetection(cge2GameDescriptions, sizeof(ADGameDescription), cge2Games, cge2OptionsList) {}

	const char *getName() const override { return "CGE2"; }
	const char *getEngineId() const override { return "cge2"; }
	const char *getOriginalCopyright() const override { return "Sfinx (C) L.K. Avalon"; }
	const DebugChannelInfo *getDebugChannels() const override { return cge2DebugChannels; }

	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		// ResourceManager here is CGE2's own, so the catalogue is read with 2048-byte pages. The
		// string only labels the temporary search entry. A failed name match returns before any
		// volume is opened.
		return CGE::confirmBySayFile<ResourceManager>(detectGameFilebased(allFiles, cge2FileBasedTable), fslist,
		                                              "CGE2MetaEngineDetection::fallbackDetect");
	}
};

} // namespace CGE2

REGISTER_DETECTION_MODULE(CGE2, CGE2::CGE2MetaEngineDetection)
