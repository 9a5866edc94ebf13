/*
 * Registers the detector for Versailles 1685, which searches nested folders and falls back to
 * matching by file name when no release row fits.
 */
#include "base/detection/detection-export.h"
#include "engines/cryomni3d/detection_tables.h"

namespace CryOmni3D {

static const DebugChannelInfo cryomni3dDebugChannels[] = {
	{1, "File", "Track File Accesses"},
	{2, "Variable", "Track Variable Accesses"},
	{4, "SaveLoad", "Track Save/Load Function"},
	{0, nullptr, nullptr}
};

class CryOmni3DMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	CryOmni3DMetaEngineDetection() : AdvancedMetaEngineDetection(cryomni3dGameDescriptions, sizeof(CryOmni3DGameRecord), cryomni3dGames, cryomni3dOptionsList) {
		engineFields = cryomni3dEngineFields;
		// The glob has wildcards on both sides, so a folder such as "My Versailles CD" is entered
		// too.
		scanDepth = 5;
		directoryGlobList = cryomni3dDirectoryGlobs;
	}

	const char *getEngineId() const override { return "cryomni3d"; }
	const char *getName() const override { return "Cryo Omni3D"; }
	const char *getOriginalCopyright() const override { return "Versailles 1685 (C) Cryo Interactive Entertainment"; }
	const DebugChannelInfo *getDebugChannels() const override { return cryomni3dDebugChannels; }

	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		// Names alone decide here; no file is opened. The reported row sits at index 1 of the
		// release table, behind the end marker, so the table's layout matters to this result.
		return detectGameFilebased(allFiles, cryomni3dFileBased);
	}
};

} // namespace CryOmni3D

REGISTER_DETECTION_MODULE(CRYOMNI3D, CryOmni3D::CryOmni3DMetaEngineDetection)
