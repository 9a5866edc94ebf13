/*
 * Supplies the data by which Soltys releases are told apart: titles, one player option, rows of
 * hashed volume files and a file-name fallback. The rows serve the exact match; the last table
 * serves copies that match none. Both files of a row count: the Polish "Freeware" row and the
 * Russian v1.0 row give "vol.dat" the same hash, and differ in its size, 8437676 against 8749623,
 * and in the "vol.cat" hash.
 */
#ifndef ENGINES_CGE_DETECTION_TABLES_H
#define ENGINES_CGE_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

namespace CGE {

// The release rows and the fallback row all use the id "soltys", so changing it here means
// changing it in each of them.
static const PlainGameDescriptor cgeGames[] = {
	{"soltys", "Soltys"},
	{nullptr, nullptr}
};

// A row carries GUIO_GAMEOPTION1 to offer this option. The fallback row does too, so an unknown
// version can also have it. The choice is stored under "enable_color_blind" and is off by default.
static const ADExtraGuiOptionsMap cgeOptionsList[] = {
	{GUIO_GAMEOPTION1, {"Color Blind Mode", "Enable Color Blind Mode by default", "enable_color_blind", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

// Every release is identified by its two volume files, catalogue and data.
static const ADGameDescription cgeGameDescriptions[] = {
	{"soltys", "Freeware",
	 {{"vol.cat", 0, "0c33e2c304821a2444d297fc5e2d67c6", 50176}, {"vol.dat", 0, "f9ae2e7f8f7cac91378cdafca43faf1e", 8437676}, AD_LISTEND},
	 Common::kLangPolish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2},
	{"soltys", "Missing game code",
	 {{"vol.cat", 0, "1e077c8ff58109a187f07ac54b0c873a", 18788}, {"vol.dat", 0, "75d385a6074c58b69f7730481f256051", 1796710}, AD_LISTEND},
	 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagDemo, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2},
	{"soltys", "Missing game code",
	 {{"vol.cat", 0, "f17987487fab1ebddd781d8d02fedecc", 7168}, {"vol.dat", 0, "c5d9b15863cab61dc125551576dece04", 1075272}, AD_LISTEND},
	 Common::kLangPolish, Common::kPlatformDOS, kGameFlagDemo | kGameFlagUnsupported, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2},
	{"soltys", "Freeware v1.0",
	 {{"vol.cat", 0, "f1675684c68ab90272f5776f8f2c3974", 50176}, {"vol.dat", 0, "4ffeff4abc99ac5999b55ccfc56ab1df", 8430868}, AD_LISTEND},
	 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2},
	{"soltys", "Freeware v1.0",
	 {{"vol.cat", 0, "20fdce799adb618100ef9ee2362be875", 50176}, {"vol.dat", 0, "0e43331c846094d77f5dd201827e0a3b", 8439339}, AD_LISTEND},
	 Common::kLangPolish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2},
	{"soltys", "Freeware v1.0",
	 {{"vol.cat", 0, "fcae86b20eaa5cedec17b24fa5e85eb4", 50176}, {"vol.dat", 0, "ff10d54acc2c95696c57e05819b6906f", 8450151}, AD_LISTEND},
	 Common::kLangSpanish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2},
	{"soltys", "Russian fan-translation v1.0",
	 {{"vol.cat", 0, "e9f6069c9c4d4156a8dbe004a9c1960d", 50176}, {"vol.dat", 0, "f9ae2e7f8f7cac91378cdafca43faf1e", 8749623}, AD_LISTEND},
	 Common::kLangRussian, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2},
	{"soltys", "Russian fan-translation v1.1",
	 {{"vol.cat", 0, "72a93fa5b81f29aaf362f1dc8a5956e0", 50176}, {"vol.dat", 0, "b93e053cabf8dfdcece3de59a8e2f9e1", 8739481}, AD_LISTEND},
	 Common::kLangRussian, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2},

	AD_TABLE_END_MARKER
};

// A copy no row names; the fallback reports it only when its catalogue
// names "CGE.SAY".
static const ADGameDescription cgeFallbackRow = {
	"soltys", "Unknown version", {AD_LISTEND},
	Common::UNK_LANG, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1
};

// A candidate needs both names present; the nullptr after them ends the list of names, and the row
// with a null description ends the table. The entry points to cgeFallbackRow, so a hit reports
// "Unknown version" for DOS with the language unset.
static const ADFileBasedFallback cgeFileBasedTable[] = {
	{&cgeFallbackRow, {"vol.cat", "vol.dat", nullptr}},
	{nullptr, {nullptr}}
};

} // namespace CGE

#endif
