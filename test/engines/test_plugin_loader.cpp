#include "engines/plugin-loader.h"

#include "common/textconsole.h"
#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <elf.h>
#include <link.h>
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
// Memory that belongs to no loaded object.
std::vector<char> g_heapBlock(256);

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
		{"version is data", [](auto &e) { e["PLUGIN_getVersion"] = &g_version; },
		 "'fake.so' is not a detection plugin: PLUGIN_getVersion lies in a segment that is not executable"},
		{"object entry is data", [](auto &e) { e["PLUGIN_getObject"] = &g_noObject; },
		 "'fake.so' is not a detection plugin: PLUGIN_getObject lies in a segment that is not executable"},
		{"type outside every object", [](auto &e) { e["PLUGIN_getType"] = g_heapBlock.data(); },
		 "'fake.so' is not a detection plugin: PLUGIN_getType lies in no loaded object"},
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
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string &dir = tree.root();
	tree.file("text.so", "not a shared object\n");
	const std::string text = tree.path("text.so");
	ASSERT_TRUE(tree.fifo("fifo.so"));
	const std::string fifo = tree.path("fifo.so");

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
}

std::string readWholeFile(const std::string &path) {
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template<class T>
T &at(std::string &bytes, size_t offset) {
	return *reinterpret_cast<T *>(&bytes[offset]);
}

ElfW(Ehdr) &header(std::string &image) { return at<ElfW(Ehdr)>(image, 0); }

ElfW(Phdr) &segment(std::string &image, ElfW(Word) type) {
	ElfW(Ehdr) &h = header(image);
	for (size_t i = 0; i < h.e_phnum; ++i) {
		ElfW(Phdr) &p = at<ElfW(Phdr)>(image, h.e_phoff + i * sizeof(ElfW(Phdr)));
		if (p.p_type == type)
			return p;
	}
	ADD_FAILURE() << "no segment of type " << type;
	return at<ElfW(Phdr)>(image, h.e_phoff);
}

// The smallest shared object the system's loader accepts, of this host's
// kind (copied from the built plugin), exporting one symbol: a data object
// named PLUGIN_getVersion. One read-write segment holds everything.
std::string dataSymbolLibrary(const std::string &realPlugin) {
	struct Layout {
		ElfW(Ehdr) header;
		ElfW(Phdr) segments[3];
		ElfW(Dyn) dynamic[6];
		ElfW(Sym) symbols[2];
		uint32_t hash[2 + 1 + 2]; // one bucket, two chain entries
		char strings[32];
		int32_t value;
	} image;
	std::memset(&image, 0, sizeof(image));
	const auto address = [&image](const void *field) {
		return static_cast<ElfW(Addr)>(static_cast<const char *>(field) - reinterpret_cast<const char *>(&image));
	};

	std::memcpy(&image.header, realPlugin.data(), sizeof(image.header));
	image.header.e_entry = 0;
	image.header.e_phoff = address(image.segments);
	image.header.e_shoff = 0;
	image.header.e_shnum = 0;
	image.header.e_shstrndx = 0;
	image.header.e_phnum = 3;

	image.segments[0] = {};
	image.segments[0].p_type = PT_LOAD;
	image.segments[0].p_flags = PF_R | PF_W;
	image.segments[0].p_filesz = image.segments[0].p_memsz = sizeof(image);
	image.segments[0].p_align = 0x1000;
	image.segments[1].p_type = PT_DYNAMIC;
	image.segments[1].p_flags = PF_R | PF_W;
	image.segments[1].p_offset = image.segments[1].p_vaddr = address(image.dynamic);
	image.segments[1].p_filesz = image.segments[1].p_memsz = sizeof(image.dynamic);
	image.segments[1].p_align = 8;
	image.segments[2].p_type = PT_GNU_STACK;
	image.segments[2].p_flags = PF_R | PF_W;

	std::strcpy(image.strings + 1, "PLUGIN_getVersion");
	image.symbols[1].st_name = 1;
	image.symbols[1].st_info = ELF64_ST_INFO(STB_GLOBAL, STT_OBJECT);
	image.symbols[1].st_shndx = 1;
	image.symbols[1].st_value = address(&image.value);
	image.symbols[1].st_size = sizeof(image.value);
	image.value = 1;
	const uint32_t hash[] = {1, 2, 1, 0, 0};
	std::memcpy(image.hash, hash, sizeof(hash));

	const ElfW(Dyn) dynamic[] = {
		{DT_HASH, {address(image.hash)}}, {DT_STRTAB, {address(image.strings)}}, {DT_SYMTAB, {address(image.symbols)}},
		{DT_STRSZ, {sizeof(image.strings)}}, {DT_SYMENT, {sizeof(ElfW(Sym))}}, {DT_NULL, {0}},
	};
	std::memcpy(image.dynamic, dynamic, sizeof(dynamic));
	return std::string(reinterpret_cast<const char *>(&image), sizeof(image));
}

TEST_F(PluginLoaderTest, RefusesAnEntryPointThatIsDataInALoadedLibrary) {
	TempTree tree;
	tree.file("data.so", dataSymbolLibrary(readWholeFile(TARVEX_PLUGIN_PATH)));
	const std::string path = tree.path("data.so");
	PluginLoader loader;
	Common::String message;
	EXPECT_FALSE(loader.load(path.c_str(), message));
	EXPECT_EQ("'" + path + "' is not a detection plugin: PLUGIN_getVersion lies in a segment that is not executable",
	          message.c_str());
	EXPECT_FALSE(loader.isLoaded());
}

TEST_F(PluginLoaderTest, RefusesBrokenElfFilesBeforeLoadingThem) {
	const std::string plugin = readWholeFile(TARVEX_PLUGIN_PATH);
	ASSERT_GT(plugin.size(), 200000u);
	struct Case {
		const char *name;
		std::function<void(std::string &)> breakIt;
		const char *reason;
	};
	const Case cases[] = {
		{"truncated copy", [](std::string &b) { b.resize(200000); }, "its loadable segment 0 ("},
		{"empty", [](std::string &b) { b.clear(); }, "it is not an ELF file"},
		{"cut inside the identification", [](std::string &b) { b.resize(8); }, "it is not an ELF file"},
		{"cut inside the header", [](std::string &b) { b.resize(EI_NIDENT + 4); }, "its ELF header is cut short"},
		{"other class", [](std::string &b) { b[EI_CLASS] = sizeof(void *) == 8 ? ELFCLASS32 : ELFCLASS64; }, "-bit ELF file, this host loads"},
		{"unknown class", [](std::string &b) { b[EI_CLASS] = 9; }, "its ELF class 9 is unknown"},
		{"other byte order", [](std::string &b) { b[EI_DATA] = b[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB; },
		 "its byte order is not this host's"},
		{"executable", [](std::string &b) { header(b).e_type = ET_EXEC; }, "it is not a shared object (ELF type 2)"},
		{"other machine", [](std::string &b) { header(b).e_machine = EM_SPARC; }, "it is built for another machine (ELF machine 2)"},
		{"odd program header size", [](std::string &b) { header(b).e_phentsize = 12; }, "its program headers have 12 bytes each"},
		{"no program headers", [](std::string &b) { header(b).e_phnum = 0; }, "its program header count 0 is unusable"},
		{"program headers past the end", [](std::string &b) { header(b).e_phoff = b.size() - 8; }, "its program headers lie outside the file"},
		{"program header offset overflowing", [](std::string &b) { header(b).e_phoff = ~ElfW(Off)(0) - 8; }, "its program headers lie outside the file"},
		{"segment offset overflowing", [](std::string &b) { segment(b, PT_LOAD).p_offset = ~ElfW(Off)(0) - 8; }, "its loadable segment 0 ("},
		{"dynamic segment unmapped", [](std::string &b) { segment(b, PT_DYNAMIC).p_vaddr += 0x40000000; },
		 "its dynamic segment lies outside its loadable segments"},
	};
	TempTree tree;
	for (const Case &c : cases) {
		std::string bytes = plugin;
		c.breakIt(bytes);
		tree.file("broken.so", bytes);
		const std::string path = tree.path("broken.so");
		PluginLoader loader;
		Common::String message;
		EXPECT_FALSE(loader.load(path.c_str(), message)) << c.name;
		const std::string prefix = "'" + path + "' cannot be loaded: ";
		EXPECT_EQ(0u, std::string(message.c_str()).find(prefix)) << c.name << ": " << message.c_str();
		EXPECT_NE(std::string::npos, std::string(message.c_str()).find(c.reason)) << c.name << ": " << message.c_str();
		EXPECT_FALSE(loader.isLoaded()) << c.name;
	}
}

} // namespace
