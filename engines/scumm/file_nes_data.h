#ifndef ENGINES_SCUMM_FILE_NES_DATA_H
#define ENGINES_SCUMM_FILE_NES_DATA_H

// The release data of the seven Maniac Mansion cartridges that
// ScummNESFile serves by default.

#include "engines/scumm/file_nes.h"

namespace Scumm {

extern const ScummNESFile::ReleaseData nesReleaseData;

} // namespace Scumm

#endif
