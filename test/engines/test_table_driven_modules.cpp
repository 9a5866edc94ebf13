// Every table-driven detection module against the settings its engine is
// meant to have: identity, row type, matcher configuration, vocabulary and
// game list. One row per module; a failure names the module and the field
// that differs.
#include "base/detection/detection-export.h"
#include "base/detection/engine-list.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

// Declares one factory function for each module on the engine list; the F macro below refers to
// them by tag.
DETECTION_ENGINE_LIST(DECLARE_DETECTION_MODULE)

namespace {

// The caller owns the object a factory returns; the test deletes it after its checks.
typedef PluginObject *(*ModuleFactory)();

// Kept apart from 0, which means a map that exists but holds no entries, as for CRYOMNI3D and DM.
const int kNoMap = -1;   // the module hands the base no option map
const int kNone = -1;    // the module has no debug channels
// Gives the last column a readable name. AGS and DIRECTOR set it; other modules keep the false
// default of ModuleCase.
const bool kPlaysUnknownVariants = true;

// How a module's directory patterns are checked.
enum class GlobRule {
	Exact,      // exactly these names, in this order; none means no list at all
	OnlyNamed   // only some of the module's names are known: any it lists must be among these
};

// Feeds expectRowType: the word count gives the expected row size and the number of declared
// fields, and the row count bounds the walk over the table.
struct RowType {
	int engineWords; // 32-bit engine fields after the base record
	int rows;        // rows of the original table: an upper bound, exact where the table is known whole
	// When false, a table with fewer rows than stated passes and one with more fails. When true,
	// the count must be equal.
	bool rowsKnownWhole = false;
};

// Members left out of a table row keep these defaults, so most rows end after their directory
// patterns and get the Exact rule.
struct Configuration {
	int scanDepth = 1;
	uint32_t md5ByteLimit = 5000;
	uint32_t matcherFlags = 0;
	// Compared byte for byte. Table rows split literals such as "\x03" "01" because a hex escape
	// takes in all the hex digits after it; split, this is three characters: the byte 3, then '0'
	// and '1'.
	std::string defaultGuiOptions;
	// Under the Exact rule order counts as well as content; under OnlyNamed this is an unordered
	// set of permitted names.
	std::vector<std::string> directoryGlobs;
	GlobRule globRule = GlobRule::Exact;
	// SCI is the one module expected to turn this on.
	bool matchRelativePaths = false;
};

struct Vocabulary {
	int mapEntries;             // kNoMap, or entries of the option map (0: an empty map)
	int channels;               // kNone, or the number of debug channels
	// Independent of the map size: DRASCULA has no map yet offers 1 option, while ULTIMA has 1 map
	// entry and offers none.
	int optionsForEmptyTarget;  // getExtraGuiOptions("")
};

// Built through whole() or leading(), which set the flag that decides how expectGameIds reads the
// count and the last id.
struct GameIds {
	int count;                        // whole: the exact count; else an upper bound
	bool whole;
	std::vector<std::string> leading; // whole: the first id; else the ids known to come first
	std::string last;                 // the last id, when known
};

// For a module whose list is known completely. With a single game, first and last are the same id,
// as in whole(1, "lab", "lab").
GameIds whole(int count, const char *first, const char *last) {
	return GameIds{count, true, {first}, last};
}

// For a list known in part: count is then a ceiling. An empty last means the final id is unknown
// and is not compared, as for AGS.
GameIds leading(int count, std::vector<std::string> first, const char *last = "") {
	return GameIds{count, false, std::move(first), last};
}

// The table fills this by position, so member order here must agree with the columns of kModules.
// The F macro supplies the first two members.
struct ModuleCase {
	const char *tag;
	ModuleFactory factory;
	const char *engineId;
	const char *name;
	RowType rowType;
	Configuration config;
	Vocabulary vocabulary;
	GameIds ids;
	bool playsUnknownVariants = false;
};

// Expands to two initialisers, the tag as text and the factory: F(AGI) gives "AGI",
// g_AGI_DETECTION_getObject. One spelling serves both, so a failure's tag cannot drift from the
// module tested.
#define F(TAG) #TAG, g_##TAG##_DETECTION_getObject

// Subdirectories the Director module descends into (one title-specific
// folder is not known by name and is left out).
const std::vector<std::string> kDirectorFolders = {
	"install", "l_zone", "win_data", "data", "gadget", "vnc", "vnc2", "program", "demodata", "media", "mvm",
	"module_1", "module_2", "simpdata", "simpsons", "dane", "datas", "daten", "source", "data_k", "data_1",
	"data_2", "numbers", "xtras", "files", "swanlake", "assets", "fjpc", "movies", "winroot", "setup",
	"program files", "tohd", "terzio", "flugzeuge bauen", "willyhau", "willyraumschiff", "demos", "blender",
	"bilder", "elk1", "endsoung", "gerhelp", "gervideo", "mausejagd mit ton", "music", "solos", "sounds",
	"startsnd", "duthelp", "dutvideo", "endsound", "muizen in 't hotel, geluid", "macos9", "macosx", "kripos",
	"strisser", "polis", "poliisi", "cd_data", "fusion macintosh folder", "oslo", "ojo2000", "stuff", "tooned",
	"content", "pcinst", "p2data", "p2media", "p3media", "annat", "bb", "fctdata", "fct", "dayfiles", "xmasfun",
	"95instal", "01", "freading", "fsetup", "english", "deutsch", "francais", "italiano",
	"xn--HD-g73avcj4g7a5726ctwzw3ca1i6i", "xn--HDG2-rw3c5o2dpa9kzb2170dd4tzyda5j4k",
	"xn--HDG3-rw3c5o2dpa9kzb2170dd4tzyda5j4k", "_files_", "popup", "alpha", "technik", "badday", "copy to hdd",
	"bdm", "dkyasp", "win_demo", "file", "mfile", "movie", "install_mac", "install_win", "copyto_hd",
	"alcohol 101", "audio", "print", "vids", "dir_data", "cd extra", "catalog", "hd", "scr", "scr_mov",
	"dicfiles", "docs", "anim", "lingo expo", "main", "toinstall", "pingucd", "instdata", "bellinin bikinit",
	"put me on your desktop", "abc", "123", "vlaams", "ned", "fl1", "flipper", "cipdemo", "cipher", "gems",
	"corel cd home", "the cassandra galleries", "nnnn", "knights", "birdmpc", "nemcina", "hdfiles", "creator",
	"32bit", "sd", "mac install", "slam dunk typing", "typing", "ceremony", "copytohd", "app", "settings",
	"xn--t8jo8k", "maccurio", "wincurio", "a.d.a.m. the inside story 1.1", "nine month miracle 1.0", "_setup",
	"bin", "adam resources", "material",
};

// This list and the two Director lists must stay above kModules: objects at namespace scope in one
// source file are initialised in order of definition, and the table copies these vectors while it
// is being built.
const std::vector<std::string> kSciFolders = {"avi", "english", "french", "german", "italian", "msg", "spanish", "patches"};

// Compared position by position with the start of the module's list, so the order matters.
const std::vector<std::string> kDirectorLeadingIds = {
	"director", "directortest", "directortest-all", "theapartment", "dirmacromedia", "dirmacromind", "lingoexpo"};

// Columns: tag and factory, engine id, name; {engine words, rows}; {scanDepth,
// md5ByteLimit, matcherFlags, defaultGuiOptions, directory patterns};
// {map entries, debug channels, options for an empty target}; game ids.
const ModuleCase kModules[] = {
	{F(ACCESS), "access", "Access", {2, 6, true}, {3, 5000, 0, "", {}}, {kNoMap, 4, 0}, whole(2, "amazon", "martian")},
	{F(ADL), "adl", "ADL", {2, 6}, {1, 5000, 0, "", {}}, {5, 1, 5}, whole(7, "hires0", "hires6")},
	{F(AGI), "agi", "AGI preAGI + v2 + v3", {4, 370}, {1, 5000, 0, "\x03", {}}, {6, 10, 6}, whole(27, "agi", "xmascard")},
	{F(AGOS), "agos", "AGOS", {4, 142}, {2, 5000, 0, "\x06", {"execute"}}, {kNoMap, 4, 0}, whole(11, "pn", "swampy")},
	{F(AGS), "ags", "Adventure Game Studio", {2, 2642}, {1, 5000, 0, "", {}}, {kNoMap, 5, 0}, leading(2116, {"ags", "ags-scan"}), kPlaysUnknownVariants},
	{F(ASYLUM), "asylum", "Sanitarium", {0, 7}, {3, 0, 0, "", {"Data", "Vids"}}, {kNoMap, 14, 0}, whole(1, "asylum", "asylum")},
	{F(AVALANCHE), "avalanche", "Avalanche", {0, 1}, {1, 5000, 0, "", {}}, {kNoMap, kNone, 0}, whole(1, "avalanche", "avalanche")},
	{F(BBVS), "bbvs", "MTV's Beavis and Butt-head in Virtual Stupidity", {0, 4}, {3, 5000, 0, "", {"vnm"}}, {kNoMap, kNone, 0}, whole(1, "bbvs", "bbvs")},
	{F(BLADERUNNER), "bladerunner", "Blade Runner", {0, 17}, {1, 5000, 0, "", {}}, {5, 1, 5}, whole(2, "bladerunner", "bladerunner-final")},
	{F(BURIED), "buried", "The Journeyman Project 2: Buried in Time", {0, 28}, {3, 5000, 1, "", {"win31", "manual"}}, {kNoMap, kNone, 0}, whole(1, "buried", "buried")},
	{F(CGE), "cge", "CGE", {0, 8, true}, {1, 5000, 0, "", {}}, {1, 3, 1}, whole(1, "soltys", "soltys")},
	{F(CGE2), "cge2", "CGE2", {0, 6, true}, {1, 5000, 0, "", {}}, {1, 1, 1}, whole(1, "sfinx", "sfinx")},
	{F(CHEWY), "chewy", "Chewy: Esc from F5", {0, 4}, {2, 5000, 0, "", {"txt"}}, {kNoMap, kNone, 0}, whole(1, "chewy", "chewy")},
	{F(CINE), "cine", "Cinematique evo 1", {2, 38}, {1, 5000, 0, "\x03" "01", {}}, {2, 4, 2}, whole(2, "fw", "os")},
	{F(COMPOSER), "composer", "Magic Composer", {2, 39}, {2, 5000, 0, "", {"data", "liam", "programs", "princess", "sleepcub"}}, {kNoMap, kNone, 0}, whole(9, "babayaga", "sleepingcub")},
	{F(CRUISE), "cruise", "Cinematique evo 2", {0, 14}, {1, 5000, 0, "\x03" "\x05", {}}, {kNoMap, 2, 0}, whole(1, "cruise", "cruise")},
	{F(CRYO), "cryo", "Cryo", {0, 7}, {1, 5000, 0, "", {}}, {kNoMap, kNone, 0}, whole(1, "losteden", "losteden")},
	// Of its thirteen folder patterns, "*Versailles*" is the only one that may be named.
	{F(CRYOMNI3D), "cryomni3d", "Cryo Omni3D", {2, 29}, {5, 5000, 0, "", {"*Versailles*"}, GlobRule::OnlyNamed}, {0, 3, 0}, whole(1, "versailles", "versailles")},
	{F(DIRECTOR), "director", "Macromedia Director", {2, 2048}, {5, 5000, 0, "", kDirectorFolders}, {kNoMap, 18, 0},
	 leading(1080, kDirectorLeadingIds, "vpeepshow"), kPlaysUnknownVariants},
	{F(DM), "dm", "Dungeon Master", {24, 3}, {1, 5000, 0, "", {}}, {0, kNone, 0}, whole(1, "dm", "dm")},
	{F(DRACI), "draci", "Draci Historie", {0, 4}, {1, 5000, 0, "", {}}, {kNoMap, 7, 0}, whole(1, "draci", "draci")},
	{F(DRAGONS), "dragons", "Blazing Dragons", {2, 6}, {2, 5000, 0, "", {"resource"}}, {kNoMap, kNone, 0}, whole(1, "dragons", "dragons")},
	{F(DRASCULA), "drascula", "Drascula: The Vampire Strikes Back", {0, 17}, {1, 5000, 0, "\x05", {}}, {kNoMap, kNone, 1}, whole(1, "drascula", "drascula")},
	{F(DREAMWEB), "dreamweb", "DreamWeb", {0, 15}, {1, 5000, 0, "\x05", {}}, {2, 2, 2}, whole(1, "dreamweb", "dreamweb")},
	{F(GNAP), "gnap", "Gnap", {0, 6}, {3, 5000, 0, "", {}}, {kNoMap, 1, 0}, whole(1, "gnap", "gnap")},
	// Every Gob game carries code 0x06 through the module's defaults.
	{F(GOB), "gob", "Gob", {6, 376}, {1, 5000, 0, "\x06", {}}, {kNoMap, 12, 0}, whole(36, "gob1", "adibou1")},
	{F(GRIFFON), "griffon", "Griffon Engine", {0, 1}, {1, 5000, 0, "", {}}, {kNoMap, kNone, 0}, whole(1, "griffon", "griffon")},
	{F(GRIM), "grim", "Grim", {2, 32}, {1, 5000, 0, "\x05", {}}, {2, 20, 2}, whole(2, "grim", "monkey4")},
	{F(GROOVIE), "groovie", "Groovie", {2, 18}, {2, 5000, 1, "\x01" "\x04" "\x13", {"MIDI"}}, {1, 10, 1}, whole(5, "t7g", "tlc")},
	// None of its nine folder patterns is known by name.
	{F(HADESCH), "hadesch", "Hades Challenge", {0, 6}, {4, 5000, 0, "", {}, GlobRule::OnlyNamed}, {kNoMap, 4, 0}, whole(1, "hadesch", "hadesch")},
	{F(HDB), "hdb", "Hyperspace Delivery Boy!", {0, 8}, {1, 5000, 0, "", {}}, {1, kNone, 1}, whole(1, "hdb", "hdb")},
	{F(HOPKINS), "hopkins", "Hopkins FBI", {0, 12}, {3, 5000, 0, "", {"voice", "link"}}, {2, 2, 2}, whole(1, "hopkins", "hopkins")},
	{F(HUGO), "hugo", "Hugo", {2, 6}, {1, 5000, 0, "", {}}, {kNoMap, 10, 0}, whole(3, "hugo1", "hugo3")},
	{F(ICB), "icb", "In Cold Blood Engine", {0, 3}, {3, 5000, 0, "\x05", {"engine", "linc", "demo"}}, {kNoMap, kNone, 0}, whole(1, "icb", "icb")},
	{F(ILLUSIONS), "illusions", "Illusions", {2, 5}, {2, 5000, 0, "", {"resource"}}, {kNoMap, kNone, 0}, whole(2, "bbdou", "duckman")},
	{F(KINGDOM), "kingdom", "Kingdom: The Far Reaches' Engine", {0, 3}, {1, 5000, 0, "", {}}, {kNoMap, 1, 0}, whole(1, "kingdom", "kingdom")},
	{F(KYRA), "kyra", "Kyra", {6, 146}, {2, 1048576, 0, "", {"malcolm", "data"}}, {8, 11, 8}, whole(6, "kyra1", "eob2")},
	{F(LAB), "lab", "Labyrinth of Time", {0, 4}, {4, 5000, 1, "", {"game", "pict", "spict", "rooms", "h2", "intro"}}, {kNoMap, kNone, 0}, whole(1, "lab", "lab")},
	{F(LASTEXPRESS), "lastexpress", "The Last Express", {0, 9}, {2, 5000, 0, "\x01" "\x04", {"data"}}, {kNoMap, 9, 0}, whole(1, "lastexpress", "lastexpress")},
	{F(LILLIPUT), "lilliput", "Lilliput", {2, 4}, {1, 5000, 0, "", {}}, {kNoMap, 5, 0}, whole(2, "robin", "rome")},
	{F(LURE), "lure", "Lure of the Temptress", {2, 12}, {1, 1024, 1, "\x03", {}}, {kNoMap, 6, 0}, whole(1, "lure", "lure")},
	{F(MACVENTURE), "macventure", "MacVenture", {0, 3}, {1, 5000000, 0, "\x05", {}}, {kNoMap, 7, 0}, whole(3, "shadowgate", "deja_vu2")},
	{F(MADE), "made", "MADE", {4, 29}, {1, 5000, 0, "", {}}, {kNoMap, kNone, 0}, whole(4, "manhole", "rodney")},
	{F(MADS), "mads", "MADS", {2, 2}, {3, 5000, 0, "", {}}, {4, 3, 4}, whole(3, "dragonsphere", "phantom")},
	{F(MOHAWK), "mohawk", "Mohawk", {4, 185}, {2, 5000, 0, "", {"all", "assets1", "data", "program", "95instal", "Rugrats Adventure Game"}}, {kNoMap, kNone, 0}, whole(30, "myst", "rugratsps")},
	{F(MORTEVIELLE), "mortevielle", "Mortville Manor", {2, 5}, {1, 512, 1, "", {}}, {kNoMap, 2, 0}, whole(1, "mortevielle", "mortevielle")},
	{F(MUTATIONOFJB), "mutationofjb", "Mutation of J.B.", {0, 2}, {2, 5000, 0, "", {"data"}}, {kNoMap, kNone, 0}, whole(1, "mutationofjb", "mutationofjb")},
	{F(MYST3), "myst3", "Myst III", {2, 31}, {3, 5000, 0, "\x05" "\x04" "\x03" "\x01" "0", {"bin", "M3Data", "MYST3BIN", "TEXT"}}, {1, 4, 1}, whole(1, "myst3", "myst3")},
	{F(NANCY), "nancy", "Nancy Drew", {2, 13}, {2, 5000, 0, "", {"game", "iff", "cifTree"}}, {kNoMap, 3, 0}, whole(7, "vampirediaries", "nancy6")},
	{F(NEVERHOOD), "neverhood", "The Neverhood Chronicles", {0, 7}, {1, 5000, 0, "\x01" "\x05", {}}, {kNoMap, kNone, 3}, whole(1, "neverhood", "neverhood")},
	{F(NGI), "ngi", "Nikita Game Interface", {2, 8}, {1, 5000, 0, "", {}}, {kNoMap, 11, 0}, whole(3, "ngi", "mdream")},
	{F(PARALLACTION), "parallaction", "Parallaction", {2, 8}, {1, 5000, 0, "\x06", {}}, {kNoMap, 10, 0}, whole(2, "nippon", "bra")},
	{F(PEGASUS), "pegasus", "The Journeyman Project: Pegasus Prime", {0, 7}, {1, 5000, 0, "", {}}, {kNoMap, kNone, 0}, whole(1, "pegasus", "pegasus")},
	{F(PETKA), "petka", "Red Comrades", {0, 3}, {2, 5000, 0, "", {}}, {kNoMap, 4, 0}, whole(3, "petka_demo", "petka2")},
	{F(PINK), "pink", "Pink Panther", {0, 25}, {2, 5000, 0, "", {"install"}}, {kNoMap, 5, 0}, whole(2, "peril", "pokus")},
	{F(PLUMBERS), "plumbers", "Plumbers Don't Wear Ties", {0, 2}, {1, 5000, 0, "", {}}, {kNoMap, 1, 0}, whole(1, "plumbers", "plumbers")},
	{F(PRINCE), "prince", "The Prince and the Coward", {2, 7}, {2, 5000, 0, "", {"all"}}, {kNoMap, 2, 0}, whole(1, "prince", "prince")},
	{F(PRIVATE), "private", "Private Eye", {0, 17}, {2, 5000, 0, "", {"support", "intro"}}, {kNoMap, 3, 0}, whole(1, "private-eye", "private-eye")},
	{F(QUEEN), "queen", "Flight of the Amazon Queen", {0, 31}, {1, 5000, 0, "", {}}, {1, kNone, 1}, whole(1, "queen", "queen")},
	{F(SAGA), "saga", "SAGA [all games]", {8, 42}, {2, 5000, 0, "", {"music"}}, {kNoMap, kNone, 0}, whole(2, "ite", "ihnm")},
	{F(SAGA2), "saga2", "SAGA2", {2, 3}, {2, 5000, 0, "", {"res", "win"}}, {kNoMap, 14, 0}, whole(2, "dino", "fta2")},
	{F(SCI), "sci", "SCI [all games]", {0, 569}, {3, 5000, 0, "", kSciFolders, GlobRule::Exact, true}, {15, 26, 15}, whole(80, "sci", "rama")},
	{F(SHERLOCK), "sherlock", "Sherlock", {2, 18}, {1, 5000, 0, "", {}}, {6, 4, 6}, whole(2, "scalpel", "rosetattoo")},
	{F(SLUDGE), "sludge", "Sludge", {2, 35}, {1, 5000, 0, "", {}}, {kNoMap, 7, 0}, whole(16, "sludge", "leptonsquest")},
	{F(STARK), "stark", "Stark", {0, 26}, {1, 5000, 0, "\x05" "012", {}}, {3, 6, 3}, whole(1, "tlj", "tlj")},
	{F(STARTREK), "startrek", "Star Trek", {2, 14}, {1, 5000, 0, "", {}}, {kNoMap, 5, 0}, whole(2, "st25", "stjr")},
	{F(SUPERNOVA), "supernova", "Mission Supernova", {0, 5}, {1, 5000, 0, "", {}}, {1, 1, 1}, whole(2, "msn1", "msn2")},
	{F(SWORD25), "sword25", "Broken Sword 2.5", {0, 12}, {2, 5000, 0, "\x05", {"system"}}, {kNoMap, 2, 1}, whole(1, "sword25", "sword25")},
	{F(TEENAGENT), "teenagent", "TeenAgent", {0, 7}, {1, 5000, 0, "", {}}, {kNoMap, 11, 0}, whole(1, "teenagent", "teenagent")},
	{F(TESTBED), "testbed", "TestBed: The Backend Testing Framework", {0, 1}, {1, 512, 0, "", {}}, {kNoMap, 2, 0}, whole(1, "testbed", "testbed")},
	{F(TINSEL), "tinsel", "Tinsel", {4, 40}, {1, 5000, 0, "", {}}, {kNoMap, 4, 0}, whole(3, "dw", "noir")},
	{F(TITANIC), "titanic", "Starship Titanic", {0, 2}, {3, 5000, 0, "", {}}, {kNoMap, 4, 0}, whole(1, "titanic", "titanic")},
	{F(TOLTECS), "toltecs", "3 Skulls of the Toltecs", {0, 12}, {1, 5000, 0, "", {}}, {kNoMap, kNone, 1}, whole(1, "toltecs", "toltecs")},
	{F(TONY), "tony", "Tony Tough and the Night of Roasted Moths", {0, 11}, {2, 5000, 0, "", {"roasted", "voices"}}, {kNoMap, 4, 0}, whole(1, "tony", "tony")},
	{F(TOON), "toon", "Toonstruck", {0, 8}, {3, 5000, 0, "", {"misc", "act1", "arcaddbl", "act2", "study"}}, {kNoMap, 12, 0}, whole(1, "toon", "toon")},
	{F(TOUCHE), "touche", "Touche: The Adventures of the Fifth Musketeer", {0, 8}, {2, 4096, 0, "", {"database"}}, {kNoMap, 6, 0}, whole(1, "touche", "touche")},
	{F(TRECISION), "trecision", "Trecision Adventure Module", {0, 16}, {2, 5000, 0, "\x05" "0", {"autorun", "data"}}, {1, kNone, 1}, whole(1, "nl", "nl")},
	{F(TSAGE), "tsage", "TsAGE", {2, 12}, {1, 5000, 0, "", {}}, {kNoMap, 1, 0}, whole(4, "ringworld", "sherlock-logo")},
	{F(TUCKER), "tucker", "Bud Tucker in Double Trouble", {0, 8}, {1, 512, 0, "", {}}, {kNoMap, kNone, 0}, whole(1, "tucker", "tucker")},
	{F(TWINE), "twine", "Little Big Adventure", {0, 59}, {1, 5000, 0, "", {}}, {kNoMap, kNone, 11}, whole(2, "lba", "lba2")},
	{F(ULTIMA), "ultima", "Ultima", {2, 36}, {2, 5000, 0, "", {"usecode"}}, {1, kNone, 0}, whole(11, "ultima4", "thesavageempire_enh")},
	{F(VOYEUR), "voyeur", "Voyeur", {0, 2}, {3, 5000, 0, "", {}}, {kNoMap, 1, 0}, whole(1, "voyeur", "voyeur")},
	{F(WAGE), "wage", "World Adventure Game Engine", {0, 124}, {1, 2097152, 0, "\x03" "\x05", {}}, {kNoMap, kNone, 0}, whole(8, "afm", "wage")},
	{F(WINTERMUTE), "wintermute", "Wintermute", {2, 1036}, {2, 5000, 1, "\x05" "01", {"language", "languages", "localization"}}, {2, 6, 2}, whole(142, "5ld", "zbang")},
	{F(XEEN), "xeen", "Xeen", {2, 17}, {3, 5000, 0, "", {}}, {2, 4, 2}, whole(4, "cloudsofxeen", "swordsofxeen")},
	{F(ZVISION), "zvision", "Z-Vision", {2, 15}, {2, 5000, 0, "", {"znemscr", "taunts"}}, {5, kNone, 5}, whole(2, "znemesis", "zgi")},
};

#undef F

// The row size of a record followed by `words` 32-bit fields.
size_t rowSizeWith(int words) {
	// Rounds up to the record's alignment, as the compiler pads a struct. With an alignment of 8
	// and, say, an 80-byte base, three words give 92 bytes, rounded to 96, the same as four words.
	// Size alone therefore cannot tell such counts apart; the field count in expectRowType can.
	const size_t align = alignof(ADGameDescription);
	size_t bytes = sizeof(ADGameDescription) + 4 * static_cast<size_t>(words);
	return (bytes + align - 1) / align * align;
}

// The Gob row carries two text pointers among its engine fields, so its
// size on a 64-bit build is not a count of 32-bit words.
struct GobRowLayout {
	// Used for its size alone, so field order and types matter because they set the padding. With
	// 8-byte pointers the fields after desc take 8 + 16 + 4 bytes, padded to 32, where six plain
	// words would take 24.
	ADGameDescription desc;
	int32_t gameType;
	uint32_t features;
	const char *startStack;
	const char *startScript;
	uint32_t demoNumber;
};

// A missing list and a list holding just its null end both give an empty vector, so a caller that
// must tell them apart has to ask the module itself.
std::vector<std::string> globsOf(const AdvancedMetaEngineDetection &module) {
	std::vector<std::string> globs;
	for (const char *const *glob = module.getDirectoryGlobList(); glob && *glob; ++glob)
		globs.push_back(*glob);
	return globs;
}

int mapEntriesOf(const AdvancedMetaEngineDetection &module) {
	const ADExtraGuiOptionsMap *entry = module.getExtraOptionsMap();
	// Returns the same marker the expected values use, so a plain comparison tells a missing map
	// from an empty one.
	if (!entry)
		return kNoMap;
	int count = 0;
	// The end entry, whose guiOption is null, is not counted.
	for (; entry->guiOption; ++entry)
		++count;
	return count;
}

int channelsOf(const AdvancedMetaEngineDetection &module) {
	const DebugChannelInfo *channel = module.getDebugChannels();
	// A list that exists but holds just its end entry counts as 0 and so does not pass for kNone.
	if (!channel)
		return kNone;
	int count = 0;
	for (; channel->name; ++channel)
		++count;
	return count;
}

// Copies the ids in list order, which the checks on the first and last ids rely on. A null list
// gives an empty vector.
std::vector<std::string> gameIdsOf(const AdvancedMetaEngineDetection &module) {
	std::vector<std::string> ids;
	for (const PlainGameDescriptor *game = module.getGameIdList(); game && game->gameId; ++game)
		ids.push_back(game->gameId);
	return ids;
}

void expectRowType(const ModuleCase &c, const AdvancedMetaEngineDetection &module) {
	// GOB is singled out by its tag because its row holds pointers, whose width depends on the
	// build.
	if (std::string(c.tag) == "GOB") {
		// Either size will do: six plain 32-bit words, or the layout with real pointers.
		EXPECT_TRUE(module.getDescriptorSize() == rowSizeWith(c.rowType.engineWords) ||
		            module.getDescriptorSize() == sizeof(GobRowLayout))
			<< "row size " << module.getDescriptorSize();
	} else {
		EXPECT_EQ(rowSizeWith(c.rowType.engineWords), module.getDescriptorSize()) << "row size";
		// One declared field per word; GOB, above, counts two texts among its words.
		EXPECT_EQ(static_cast<size_t>(c.rowType.engineWords), engineFieldCount(module.getEngineFields())) << "declared engine words";
	}
	// A failed ASSERT leaves this function but not the test, so the walk below is skipped for a
	// missing table while the caller's other checks still run.
	ASSERT_NE(nullptr, module.getDescriptorTable()) << "description table";

	// Walked by the row size, the table must reach its end row, and every
	// row on the way must name a game.
	int rows = 0;
	// Stops the walk if the end row is missed, for example because the row size is wrong. With 6
	// rows expected the limit is 7, so the loop gives up with rows at 8, which fails both the
	// exact and the upper-bound check.
	const int walkLimit = c.rowType.rows + 1;
	for (const ADGameDescription *row = module.firstRow(); row && rows <= walkLimit; row = module.nextRow(row), ++rows)
		EXPECT_TRUE(row->gameId && *row->gameId) << "row " << rows << " has no game id";
	if (c.rowType.rowsKnownWhole) {
		EXPECT_EQ(c.rowType.rows, rows) << "rows";
	} else {
		// Too few rows pass here, even none, since the stated number is just a ceiling for these
		// tables.
		EXPECT_LE(rows, c.rowType.rows) << "rows";
	}
}

// Uses EXPECT throughout, so one run reports each differing setting of a module, not just the
// first.
void expectConfiguration(const ModuleCase &c, const AdvancedMetaEngineDetection &module) {
	EXPECT_EQ(c.config.scanDepth, module.getScanDepth()) << "scanDepth";
	EXPECT_EQ(c.config.md5ByteLimit, module.getMD5ByteLimit()) << "md5ByteLimit";
	EXPECT_EQ(c.config.matcherFlags, module.getMatcherFlags()) << "matcherFlags";
	EXPECT_EQ(c.config.defaultGuiOptions, module.getDefaultGuiOptions().std()) << "defaultGuiOptions";
	EXPECT_EQ(c.config.matchRelativePaths, module.getMatchRelativePaths()) << "matchRelativePaths";

	const std::vector<std::string> globs = globsOf(module);
	// The module may list fewer names than are known, or none. HADESCH has no known names, so its
	// set is empty and any pattern the module lists fails.
	if (c.config.globRule == GlobRule::OnlyNamed) {
		std::set<std::string> named(c.config.directoryGlobs.begin(), c.config.directoryGlobs.end());
		for (const std::string &glob : globs)
			EXPECT_TRUE(named.count(glob)) << "directoryGlobList has the unknown name \"" << glob << "\"";
	} else if (c.config.directoryGlobs.empty()) {
		// The pointer itself is checked, because globsOf would also give an empty result for a
		// list that exists but has no entries.
		EXPECT_EQ(nullptr, module.getDirectoryGlobList()) << "directoryGlobList";
	} else {
		// Vector equality covers names, order and repeats together.
		EXPECT_EQ(c.config.directoryGlobs, globs) << "directoryGlobList";
	}
}

void expectVocabulary(const ModuleCase &c, const AdvancedMetaEngineDetection &module) {
	// The helpers return kNoMap and kNone for missing lists, so presence and size are checked in
	// one comparison.
	EXPECT_EQ(c.vocabulary.mapEntries, mapEntriesOf(module)) << "option map entries";
	EXPECT_EQ(c.vocabulary.channels, channelsOf(module)) << "debug channels";
	// Asks with an empty target name and compares just the number of options, not their content.
	EXPECT_EQ(static_cast<size_t>(c.vocabulary.optionsForEmptyTarget), module.getExtraGuiOptions("").size())
		<< "options for an empty target";
}

// Checks the list from several sides: its length, first ids, last id, uniqueness, titles, and
// agreement with getSupportedGames().
void expectGameIds(const ModuleCase &c, const AdvancedMetaEngineDetection &module) {
	const std::vector<std::string> ids = gameIdsOf(module);
	if (c.ids.whole) {
		EXPECT_EQ(static_cast<size_t>(c.ids.count), ids.size()) << "game ids";
	} else {
		EXPECT_LE(ids.size(), static_cast<size_t>(c.ids.count)) << "game ids";
	}

	// Must come before the loop, which indexes ids by the expected positions. It also makes an
	// empty list fail, since each case names at least one leading id.
	ASSERT_GE(ids.size(), c.ids.leading.size()) << "game ids";
	for (size_t i = 0; i < c.ids.leading.size(); ++i)
		EXPECT_EQ(c.ids.leading[i], ids[i]) << "game id " << i;
	// A partial list need not reach its known last id, but may not pass it.
	bool lastKnown = c.ids.whole || (!c.ids.last.empty() && ids.size() > c.ids.leading.size());
	// Whole lists have their last id compared whenever there is one. A partial list is compared
	// once it goes beyond its leading ids: DIRECTOR with just its 7 leading ids skips this, but
	// with 8 or more it must end in "vpeepshow". The empty test protects back().
	if (lastKnown && !ids.empty()) {
		EXPECT_EQ(c.ids.last, ids.back()) << "last game id";
	}

	// A set drops repeats, so a smaller set means that some id occurs twice.
	std::set<std::string> distinct(ids.begin(), ids.end());
	EXPECT_EQ(ids.size(), distinct.size()) << "game ids repeat";
	// Walks the raw list again because gameIdsOf keeps the ids alone and the titles are needed
	// here.
	for (const PlainGameDescriptor *game = module.getGameIdList(); game && game->gameId; ++game)
		EXPECT_TRUE(game->description && *game->description) << "game " << game->gameId << " has no title";
	// The public list must offer one game per id, with none dropped or added on the way.
	EXPECT_EQ(ids.size(), module.getSupportedGames().size()) << "supported games";
}

TEST(TableDrivenModulesTest, EachModuleCarriesItsEnginesSettings) {
	// The count is written out so that a row lost from the table is noticed. A new module needs
	// its row here and both counts in this test raised.
	ASSERT_EQ(86u, sizeof(kModules) / sizeof(kModules[0]));
	std::set<std::string> engineIds;
	for (const ModuleCase &c : kModules) {
		SCOPED_TRACE(c.tag);
		// Each object is made, checked and deleted within its own pass, so no module's state
		// carries over to the next.
		PluginObject *object = c.factory();
		// Unlike the ASSERTs in the helpers, this one ends the whole test, so the modules after a
		// null factory result go unchecked.
		ASSERT_NE(nullptr, object) << "factory";
		const AdvancedMetaEngineDetection *module = dynamic_cast<const AdvancedMetaEngineDetection *>(object);
		// A module of another type is recorded as a failure and skipped, so the rest are still
		// checked. Its id is not collected, so the final count fails as well.
		if (!module) {
			ADD_FAILURE() << "not a table-driven module";
			delete object;
			continue;
		}
		EXPECT_STREQ(c.engineId, module->getEngineId()) << "engine id";
		EXPECT_STREQ(c.name, module->getName()) << "name";
		const char *notice = module->getOriginalCopyright();
		EXPECT_TRUE(notice && *notice) << "rights notice";
		// Stores a copy, which outlives the module. A null id becomes an empty text, because a
		// std::string cannot be built from a null pointer.
		engineIds.insert(module->getEngineId() ? module->getEngineId() : "");
		EXPECT_EQ(c.playsUnknownVariants, module->canPlayUnknownVariants()) << "canPlayUnknownVariants";

		// The helpers take the module by reference and return early at worst, so control comes
		// back here and the object is deleted even after a failed ASSERT inside them.
		expectRowType(c, *module);
		expectConfiguration(c, *module);
		expectVocabulary(c, *module);
		expectGameIds(c, *module);
		// Comes last because the lists and texts the helpers read belong to the module's
		// interface; from here on just the copied engine id is used.
		delete object;
	}
	// Catches two modules that share an engine id: a single clash would leave 85 distinct ids,
	// even where each module matched its own row.
	EXPECT_EQ(86u, engineIds.size());
}

} // namespace
