#include "engines/plugin-loader.h"

#include "common/textconsole.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stand-ins for a plugin's exports. The values they answer are set per test.
int32_t g_version = 1;
int32_t g_type = 3;
int32_t g_typeVersion = 1;
int g_liveModules = 0;
bool g_failWhileListing = false;
bool g_noObject = false;

class FakeModule : public PluginObject {
public:
	explicit FakeModule(const char *engineId) : _engineId(engineId) { ++g_liveModules; }
	~FakeModule() override { --g_liveModules; }
	const char *getName() const override { return _engineId; }
	const char *getEngineId() const override { return _engineId; }

private:
	const char *_engineId;
};

class FakeDetection : public Detection {
public:
	FakeDetection() { ++g_liveModules; }
	~FakeDetection() override { --g_liveModules; }
	const char *getName() const override { return "detection"; }
	PluginList getPlugins() const override {
		if (g_failWhileListing)
			error("Common::Array: failure to allocate %u bytes", 64u);
		PluginList list;
		list.push_back(new StaticPlugin(new FakeModule("fakeone"), kPluginTypeEngineDetection));
		list.push_back(new StaticPlugin(new FakeModule("faketwo"), kPluginTypeEngineDetection));
		return list;
	}
};

int32_t fakeGetVersion() { return g_version; }
int32_t fakeGetType() { return g_type; }
int32_t fakeGetTypeVersion() { return g_typeVersion; }
PluginObject *fakeGetObject() { return g_noObject ? nullptr : new FakeDetection(); }

class PluginLoaderTest : public ::testing::Test {
protected:
	void SetUp() override {
		g_version = 1;
		g_type = 3;
		g_typeVersion = 1;
		g_failWhileListing = false;
		g_noObject = false;
		g_liveModules = 0;
		exports = {
			{"PLUGIN_getVersion", reinterpret_cast<void *>(&fakeGetVersion)},
			{"PLUGIN_getType", reinterpret_cast<void *>(&fakeGetType)},
			{"PLUGIN_getTypeVersion", reinterpret_cast<void *>(&fakeGetTypeVersion)},
			{"PLUGIN_getObject", reinterpret_cast<void *>(&fakeGetObject)},
		};
		Common::setLogObserver([](Common::LogKind, const Common::String &) {});
	}
	void TearDown() override { Common::setLogObserver(nullptr); }

	PluginLoader::SymbolLookup lookup() {
		return [this](const char *name) -> void * {
			auto found = exports.find(name);
			return found == exports.end() ? nullptr : found->second;
		};
	}

	std::map<std::string, void *> exports;
};

TEST_F(PluginLoaderTest, AcceptsAPluginAndRegistersItsModulesUntilUnloaded) {
	{
		PluginLoader loader;
		Common::String message;
		ASSERT_TRUE(loader.attach("fake.so", lookup(), message)) << message.c_str();
		ASSERT_EQ(2u, loader.getPlugins().size());
		EXPECT_EQ(3, g_liveModules);
		ASSERT_NE(nullptr, EngineMan.findPlugin("faketwo"));
		EXPECT_STREQ("faketwo", EngineMan.findPlugin("faketwo")->getEngineId());
	}
	EXPECT_EQ(0, g_liveModules);
	EXPECT_EQ(nullptr, EngineMan.findPlugin("fakeone"));
	EXPECT_EQ(nullptr, EngineMan.findPlugin("faketwo"));
}

TEST_F(PluginLoaderTest, RefusesEachFailedCheckByName) {
	struct Case {
		const char *name;
		std::function<void(std::map<std::string, void *> &)> breakIt;
		const char *message;
	};
	const Case cases[] = {
		{"no version", [](auto &e) { e.erase("PLUGIN_getVersion"); }, "'fake.so' is not a detection plugin: it does not export PLUGIN_getVersion"},
		{"version", [](auto &) { g_version = 2; }, "'fake.so' is not a detection plugin: PLUGIN_getVersion returned 2, expected 1"},
		{"no type", [](auto &e) { e.erase("PLUGIN_getType"); }, "'fake.so' is not a detection plugin: it does not export PLUGIN_getType"},
		{"type", [](auto &) { g_type = 5; }, "'fake.so' is not a detection plugin: PLUGIN_getType returned 5, expected 3"},
		{"type version", [](auto &) { g_typeVersion = 7; }, "'fake.so' is not a detection plugin: PLUGIN_getTypeVersion returned 7, expected 1"},
		{"no object entry", [](auto &e) { e.erase("PLUGIN_getObject"); }, "'fake.so' is not a detection plugin: it does not export PLUGIN_getObject"},
		{"null object", [](auto &) { g_noObject = true; }, "'fake.so' is not a detection plugin: PLUGIN_getObject returned no object"},
		{"error while listing", [](auto &) { g_failWhileListing = true; },
		 "'fake.so' is not a detection plugin: it failed while starting: Common::Array: failure to allocate 64 bytes"},
	};
	for (const Case &c : cases) {
		SetUp();
		c.breakIt(exports);
		PluginLoader loader;
		Common::String message;
		EXPECT_FALSE(loader.attach("fake.so", lookup(), message)) << c.name;
		EXPECT_STREQ(c.message, message.c_str()) << c.name;
		EXPECT_FALSE(loader.isLoaded()) << c.name;
		EXPECT_EQ(0, g_liveModules) << c.name;
	}
}

TEST_F(PluginLoaderTest, LoadsTheBuiltPlugin) {
	PluginLoader loader;
	Common::String message;
	ASSERT_TRUE(loader.load(TARVEX_PLUGIN_PATH, message)) << message.c_str();
	ASSERT_EQ(91u, loader.getPlugins().size());
	EXPECT_STREQ("scumm", loader.getPlugins()[0]->getEngineId());
	EXPECT_STREQ("detection", loader.getObject()->getName());
	EXPECT_EQ(loader.getPlugins()[0], EngineMan.findPlugin("scumm"));
	loader.unload();
	EXPECT_EQ(nullptr, EngineMan.findPlugin("scumm"));
}

TEST_F(PluginLoaderTest, RefusesFilesThatCannotBePlugins) {
	std::string pattern = (std::filesystem::temp_directory_path() / "tarvex-loader-XXXXXX").string();
	std::string dir = mkdtemp(pattern.data());
	std::string text = dir + "/text.so";
	std::ofstream(text) << "not a shared object\n";
	std::string fifo = dir + "/fifo.so";
	ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));

	struct Case {
		std::string path;
		std::string message;
	};
	const Case cases[] = {
		{text, "'" + text + "' cannot be loaded: "},
		{fifo, "'" + fifo + "' cannot be loaded: it is not a regular file"},
		{dir + "/missing.so", "'" + dir + "/missing.so' cannot be loaded: No such file or directory"},
	};
	for (const Case &c : cases) {
		PluginLoader loader;
		Common::String message;
		EXPECT_FALSE(loader.load(c.path.c_str(), message)) << c.path;
		EXPECT_EQ(0u, std::string(message.c_str()).find(c.message)) << message.c_str();
		EXPECT_FALSE(loader.isLoaded());
	}
	std::filesystem::remove_all(dir);
}

} // namespace
