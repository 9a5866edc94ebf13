/*
 * Checks a detection plugin built as a shared object against a fixed table of 91 engines. The
 * fixture loads the library once for the whole suite, and its tests look up entry points by name,
 * make a plugin object and ask it for a list of engine modules. That list is compared with the
 * table index by index, so the order of the table matters as much as its contents. Plugin objects
 * and lists belong to the test that made them and must be gone before the library is unloaded. The
 * last test leaves the library unloaded and reads its symbol table with nm instead.
 */
#include "engines/advancedDetector.h"
#include "engines/metaengine.h"
#include "engines/plugins.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

// One expected engine: `engineId` and `name` must match the module's strings exactly, and
// `ownMatcher` is true where the module must not derive from AdvancedMetaEngineDetection. The id
// also yields the names of the engine's two exported symbols.
struct RegistryEntry {
	const char *engineId;
	const char *name;
	bool ownMatcher;
};

// Every engine the plugin offers, in the order the host receives them.
const RegistryEntry kRegistry[] = {
	{"scumm", "SCUMM [all games]", true},
	{"access", "Access", false},
	{"adl", "ADL", false},
	{"agi", "AGI preAGI + v2 + v3", false},
	{"agos", "AGOS", false},
	{"ags", "Adventure Game Studio", false},
	{"asylum", "Sanitarium", false},
	{"avalanche", "Avalanche", false},
	{"bbvs", "MTV's Beavis and Butt-head in Virtual Stupidity", false},
	{"bladerunner", "Blade Runner", false},
	{"buried", "The Journeyman Project 2: Buried in Time", false},
	{"cge", "CGE", false},
	{"cge2", "CGE2", false},
	{"chewy", "Chewy: Esc from F5", false},
	{"cine", "Cinematique evo 1", false},
	{"composer", "Magic Composer", false},
	{"cruise", "Cinematique evo 2", false},
	{"cryo", "Cryo", false},
	{"cryomni3d", "Cryo Omni3D", false},
	{"director", "Macromedia Director", false},
	{"dm", "Dungeon Master", false},
	{"draci", "Draci Historie", false},
	{"dragons", "Blazing Dragons", false},
	{"drascula", "Drascula: The Vampire Strikes Back", false},
	{"dreamweb", "DreamWeb", false},
	{"glk", "Glk", true},
	{"gnap", "Gnap", false},
	{"gob", "Gob", false},
	{"griffon", "Griffon Engine", false},
	{"grim", "Grim", false},
	{"groovie", "Groovie", false},
	{"hadesch", "Hades Challenge", false},
	{"hdb", "Hyperspace Delivery Boy!", false},
	{"hopkins", "Hopkins FBI", false},
	{"hugo", "Hugo", false},
	{"icb", "In Cold Blood Engine", false},
	{"illusions", "Illusions", false},
	{"kingdom", "Kingdom: The Far Reaches' Engine", false},
	{"kyra", "Kyra", false},
	{"lab", "Labyrinth of Time", false},
	{"lastexpress", "The Last Express", false},
	{"lilliput", "Lilliput", false},
	{"lure", "Lure of the Temptress", false},
	{"macventure", "MacVenture", false},
	{"made", "MADE", false},
	{"mads", "MADS", false},
	{"mohawk", "Mohawk", false},
	{"mortevielle", "Mortville Manor", false},
	{"mutationofjb", "Mutation of J.B.", false},
	{"myst3", "Myst III", false},
	{"nancy", "Nancy Drew", false},
	{"neverhood", "The Neverhood Chronicles", false},
	{"ngi", "Nikita Game Interface", false},
	{"parallaction", "Parallaction", false},
	{"pegasus", "The Journeyman Project: Pegasus Prime", false},
	{"petka", "Red Comrades", false},
	{"pink", "Pink Panther", false},
	{"plumbers", "Plumbers Don't Wear Ties", false},
	{"prince", "The Prince and the Coward", false},
	{"private", "Private Eye", false},
	{"queen", "Flight of the Amazon Queen", false},
	{"saga", "SAGA [all games]", false},
	{"saga2", "SAGA2", false},
	{"sci", "SCI [all games]", false},
	{"sherlock", "Sherlock", false},
	{"sky", "Beneath a Steel Sky", true},
	{"sludge", "Sludge", false},
	{"stark", "Stark", false},
	{"startrek", "Star Trek", false},
	{"supernova", "Mission Supernova", false},
	{"sword1", "Broken Sword: The Shadow of the Templars", true},
	{"sword2", "Broken Sword II: The Smoking Mirror", true},
	{"sword25", "Broken Sword 2.5", false},
	{"teenagent", "TeenAgent", false},
	{"testbed", "TestBed: The Backend Testing Framework", false},
	{"tinsel", "Tinsel", false},
	{"titanic", "Starship Titanic", false},
	{"toltecs", "3 Skulls of the Toltecs", false},
	{"tony", "Tony Tough and the Night of Roasted Moths", false},
	{"toon", "Toonstruck", false},
	{"touche", "Touche: The Adventures of the Fifth Musketeer", false},
	{"trecision", "Trecision Adventure Module", false},
	{"tsage", "TsAGE", false},
	{"tucker", "Bud Tucker in Double Trouble", false},
	{"twine", "Little Big Adventure", false},
	{"ultima", "Ultima", false},
	{"voyeur", "Voyeur", false},
	{"wage", "World Adventure Game Engine", false},
	{"wintermute", "Wintermute", false},
	{"xeen", "Xeen", false},
	{"zvision", "Z-Vision", false},
};

// Follows the table, so the tests also compare it with literals such as 91 to catch an entry added
// or dropped by accident.
const size_t kEngineCount = sizeof(kRegistry) / sizeof(kRegistry[0]);

typedef int32_t (*IntegerEntryPoint)();
typedef PluginObject *(*ObjectEntryPoint)();

// Owns a list that getPlugins() returned: each wrapper deletes its module.
struct OwnedList {
	PluginList plugins;

	explicit OwnedList(PluginList list) : plugins(std::move(list)) {}
	~OwnedList() {
		for (Plugin *plugin : plugins)
			delete plugin;
	}
	// A copy would hold the same raw pointers and delete each of them a second time.
	OwnedList(const OwnedList &) = delete;
	OwnedList &operator=(const OwnedList &) = delete;
};

class DetectionPluginTest : public ::testing::Test {
protected:
	static void SetUpTestSuite() {
		// RTLD_NOW resolves the undefined functions at load, so a missing one fails here and not
		// in the middle of a test. RTLD_LOCAL keeps the plugin's symbols out of the global scope;
		// they are reached through `handle`.
		handle = dlopen(TARVEX_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
	}
	static void TearDownTestSuite() {
		// The modules' code lives in the library, so nothing the plugin made may still be in use
		// here.
		if (handle)
			dlclose(handle);
		handle = nullptr;
	}

	void SetUp() override {
		// A fatal failure in SetUp makes googletest skip the test body, so no test calls dlsym
		// with a null handle because loading failed.
		ASSERT_NE(nullptr, handle) << dlerror();
	}

	// Null when the library has no such symbol. dlsym knows nothing of signatures, so the caller
	// must name the function type that really matches.
	template<class Function>
	static Function entryPoint(const char *name) {
		return reinterpret_cast<Function>(dlsym(handle, name));
	}

	// Null when the entry point is missing or its object is not a Detection, which is why callers
	// assert on the result first. The caller deletes the object.
	static Detection *newDetection() {
		ObjectEntryPoint getObject = entryPoint<ObjectEntryPoint>("PLUGIN_getObject");
		return getObject ? dynamic_cast<Detection *>(getObject()) : nullptr;
	}

	static void *handle;
};

void *DetectionPluginTest::handle = nullptr;

TEST_F(DetectionPluginTest, IdentifiesItselfAsADetectionPlugin) {
	struct Query { const char *symbol; int32_t expected; };
	const Query queries[] = {
		{"PLUGIN_getVersion", kPluginVersion},
		{"PLUGIN_getType", kPluginTypeDetection},
		{"PLUGIN_getTypeVersion", kDetectionPluginTypeVersion},
	};
	for (const Query &query : queries) {
		IntegerEntryPoint function = entryPoint<IntegerEntryPoint>(query.symbol);
		ASSERT_NE(nullptr, function) << query.symbol;
		EXPECT_EQ(query.expected, function()) << query.symbol;
	}
	// The loop compares the plugin with the constants this test was compiled with; the literals
	// pin the constants themselves, so changing a header and the plugin together still fails.
	EXPECT_EQ(1, kPluginVersion);
	EXPECT_EQ(3, kPluginTypeDetection);
	EXPECT_EQ(1, kDetectionPluginTypeVersion);
}

TEST_F(DetectionPluginTest, PluginObjectBelongsToNoEngine) {
	Detection *detection = newDetection();
	ASSERT_NE(nullptr, detection);
	EXPECT_STREQ("detection", detection->getName());
	EXPECT_EQ(nullptr, detection->getEngineId());
	delete detection;
}

TEST_F(DetectionPluginTest, ListsEveryEngineInRegistryOrder) {
	Detection *detection = newDetection();
	ASSERT_NE(nullptr, detection);
	OwnedList list(detection->getPlugins());
	// The list is examined after its maker is gone, so it must not depend on the plugin object.
	delete detection;

	const PluginList &plugins = list.plugins;
	// Fatal, because the loop below indexes both the table and the list up to kEngineCount.
	ASSERT_EQ(kEngineCount, plugins.size());
	EXPECT_EQ(91u, plugins.size());
	// 128 is what a list that doubles when full reaches for 91 entries: 64 is too small, so it
	// grows once more. Reserving exactly 91 would fail here.
	EXPECT_EQ(128u, plugins.capacity());
	// SCUMM leads although it would sort later.
	EXPECT_STREQ("scumm", plugins[0]->getEngineId());
	EXPECT_STREQ("glk", plugins[25]->getEngineId());
	EXPECT_STREQ("zvision", plugins[90]->getEngineId());

	std::set<std::string> ids;
	for (size_t i = 0; i < kEngineCount; ++i) {
		const Plugin *plugin = plugins[i];
		// Adds the engine id to any failure in this round, as the checks below carry no message of
		// their own.
		SCOPED_TRACE(kRegistry[i].engineId);
		ASSERT_NE(nullptr, plugin->getObject());
		ASSERT_NE(nullptr, plugin->getEngineId());
		EXPECT_STREQ(kRegistry[i].engineId, plugin->getEngineId());
		EXPECT_STREQ(kRegistry[i].name, plugin->getName());
		EXPECT_EQ(kPluginTypeEngineDetection, plugin->getType());
		const char *notice = plugin->get<MetaEngineDetection>().getOriginalCopyright();
		ASSERT_NE(nullptr, notice);
		EXPECT_NE(0u, strlen(notice));
		ids.insert(plugin->getEngineId());
	}
	// A set drops duplicates, so the sizes agree only if every id is distinct.
	EXPECT_EQ(kEngineCount, ids.size());
}

TEST_F(DetectionPluginTest, OnlyTheFiveEnginesWithOwnMatchersBypassTheTableMatcher) {
	Detection *detection = newDetection();
	ASSERT_NE(nullptr, detection);
	OwnedList list(detection->getPlugins());
	delete detection;
	ASSERT_EQ(kEngineCount, list.plugins.size());

	size_t tableDriven = 0;
	for (size_t i = 0; i < kEngineCount; ++i) {
		PluginObject *module = list.plugins[i]->getObject();
		EXPECT_NE(nullptr, dynamic_cast<MetaEngineDetection *>(module)) << kRegistry[i].engineId;
		// Casting a pointer gives null for a module of another type, where casting a reference
		// would throw.
		const bool advanced = dynamic_cast<AdvancedMetaEngineDetection *>(module) != nullptr;
		EXPECT_EQ(!kRegistry[i].ownMatcher, advanced) << kRegistry[i].engineId;
		tableDriven += advanced ? 1 : 0;
	}
	// 91 engines less the 5 marked `ownMatcher` in the table.
	EXPECT_EQ(86u, tableDriven);
}

TEST_F(DetectionPluginTest, EveryCallBuildsNewModules) {
	Detection *detection = newDetection();
	ASSERT_NE(nullptr, detection);
	OwnedList first(detection->getPlugins());
	OwnedList second(detection->getPlugins());
	delete detection;
	ASSERT_EQ(kEngineCount, first.plugins.size());
	ASSERT_EQ(kEngineCount, second.plugins.size());

	// Both lists stay alive while the addresses are gathered, so none can be reused; 2 * 91 = 182
	// distinct ones prove that no module is shared.
	std::set<const void *> seen;
	for (size_t i = 0; i < kEngineCount; ++i) {
		seen.insert(first.plugins[i]->getObject());
		seen.insert(second.plugins[i]->getObject());
		EXPECT_STREQ(first.plugins[i]->getEngineId(), second.plugins[i]->getEngineId());
	}
	EXPECT_EQ(2 * kEngineCount, seen.size());
}

TEST_F(DetectionPluginTest, ListsOutliveThePluginObject) {
	Detection *detection = newDetection();
	ASSERT_NE(nullptr, detection);
	OwnedList earlier(detection->getPlugins());
	delete detection;

	// A second plugin object is made, used and deleted before the first list is read, so state
	// shared between plugin objects would show in the earlier modules.
	Detection *another = newDetection();
	ASSERT_NE(nullptr, another);
	OwnedList later(another->getPlugins());
	delete another;

	ASSERT_EQ(kEngineCount, earlier.plugins.size());
	for (size_t i = 0; i < kEngineCount; ++i) {
		const MetaEngineDetection &module = earlier.plugins[i]->get<MetaEngineDetection>();
		EXPECT_STREQ(kRegistry[i].engineId, module.getEngineId());
		EXPECT_STREQ(kRegistry[i].name, module.getName());
	}
}

std::string upperCase(const char *text) {
	std::string upper(text);
	// toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
	// Digits pass unchanged: "sword25" becomes "SWORD25".
	for (char &c : upper)
		c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
	return upper;
}

// The dynamic symbols the shared object defines, by name.
bool readDefinedDynamicSymbols(const char *path, std::set<std::string> &symbols) {
	// The quotes keep a path with spaces in one piece.
	const std::string command = std::string("nm -D --defined-only '") + path + "' 2>/dev/null";
	FILE *pipe = popen(command.c_str(), "r");
	if (!pipe)
		return false;
	char line[1024];
	while (fgets(line, sizeof(line), pipe)) {
		std::string text(line);
		while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
			text.pop_back();
		// nm puts the name last, after address and type letter: "0000000000001139 T
		// PLUGIN_getType" yields "PLUGIN_getType".
		const size_t lastSpace = text.find_last_of(' ');
		if (lastSpace != std::string::npos)
			symbols.insert(text.substr(lastSpace + 1));
	}
	// A failing nm gives false, so an empty set is not mistaken for a library without exports.
	return pclose(pipe) == 0;
}

TEST(DetectionPluginExportsTest, ExportsOnlyEntryPointsFactoriesAndTypeVariables) {
	std::set<std::string> exported;
	ASSERT_TRUE(readDefinedDynamicSymbols(TARVEX_PLUGIN_PATH, exported));

	std::set<std::string> expected = {"PLUGIN_getVersion", "PLUGIN_getType", "PLUGIN_getTypeVersion", "PLUGIN_getObject"};
	for (const RegistryEntry &entry : kRegistry) {
		const std::string tag = upperCase(entry.engineId);
		// For "scumm" these are g_SCUMM_DETECTION_getObject and g_SCUMM_DETECTION_type.
		expected.insert("g_" + tag + "_DETECTION_getObject");
		expected.insert("g_" + tag + "_DETECTION_type");
	}
	// 4 + 2 * 91 = 186; fewer would mean that two ids gave the same tag.
	EXPECT_EQ(4 + 2 * kEngineCount, expected.size());
	// Equality works both ways: a missing symbol fails, and so does an extra one that leaks out of
	// the library.
	EXPECT_EQ(expected, exported);
}

} // namespace
