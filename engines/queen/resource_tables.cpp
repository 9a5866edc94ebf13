#include "engines/queen/resource.h"

namespace Queen {

// Releases by the exact size of "queen.1". The last three need a table
// format newer than 1; the Amiga demo ("CE101") and interview ("PE100" at
// 597032 bytes) do not follow the letter scheme of their codes.
const KnownDataFile Resource::_gameVersions[kNumGameVersions] = {
	{"PEM10", 1, 8, 22677657},
	{"CEM10", 1, 22606, 190787021},
	{"PFM10", 1, 183699, 22157304},
	{"CFM10", 1, 206213, 186689095},
	{"PGM10", 1, 367306, 22240013},
	{"CGM10", 1, 389799, 217648975},
	{"PIM10", 1, 550577, 22461366},
	{"CIM10", 1, 573154, 190795582},
	{"CSM10", 1, 734268, 190730602},
	{"CHM10", 1, 895361, 190705558},
	{"PE100", 1, 1056454, 3724538},
	{"PE100", 1, 1059711, 3732177},
	{"PEint", 1, 1062968, 1915913},
	{"aEM10", 2, 1064734, 351775},
	{"CE101", 2, 1080717, 563335},
	{"PE100", 2, 1083092, 597032},
	{"aGM10", 3, 1084522, 344575}
};

// The first floppy release can do without "queen.tbl" when its table is
// built in; we do not carry that table's entries, so such a copy needs the
// side file.
const BuiltInResourceTable Resource::_resourceTablePEM10 = {nullptr, 0};

const char *const Resource::_tableFilename = "queen.tbl";

} // namespace Queen
