// The run key: everything a kept result depends on besides its files.
#include "scan/run-key.h"

#include "all_modules.h"
#include "common/archive-volume.h"
#include "common/config-manager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Scan::runKey;

// Puts the settings and archive options back as a test found them.
class RunKeyTest : public ::testing::Test {
protected:
	// A copy, not a reference: the tests change the shared settings in place, and TearDown() needs
	// the values from before.
	void SetUp() override { _archives = Common::archiveSettings(); }
	void TearDown() override {
		Common::archiveSettings() = _archives;
		// The configuration is shared by the whole process. A target or language left behind would
		// enter the keys that later tests compute.
		ConfMan.removeGameDomain("keyed");
		ConfMan.setActiveDomain(Common::String());
		ConfMan.removeKey("language", Common::ConfigManager::kApplicationDomain);
	}

	AllModules all;

private:
	Common::ArchiveSettings _archives;
};

TEST_F(RunKeyTest, IsTheSameForTheSameRunAndNamesTheCode) {
	// Without this, the tests that expect keys to differ would prove little: a key with a counter
	// in it would pass them too.
	EXPECT_EQ(runKey(all.modules), runKey(all.modules));
	const std::vector<std::string> &code = Scan::loadedCodeIdentity();
	// Fatal on purpose, since front() below is undefined on an empty vector.
	ASSERT_FALSE(code.empty());
	for (const std::string &id : code)
		EXPECT_TRUE(id.size() >= 16 || id.rfind("file:", 0) == 0) << id;
	EXPECT_NE(std::string::npos, runKey(all.modules).find(code.front()));
}

TEST_F(RunKeyTest, ChangesWithWhatDetectionReads) {
	struct Change {
		const char *what;
		std::function<void(Scan::ModuleList &)> make;
	};
	const Change changes[] = {
		{"fewer engines", [](Scan::ModuleList &modules) { modules.pop_back(); }},
		{"engines in another order", [](Scan::ModuleList &modules) { std::swap(modules.front(), modules.back()); }},
		{"an application value", [](Scan::ModuleList &) { ConfMan.set("language", "de", Common::ConfigManager::kApplicationDomain); }},
		{"an active target", [](Scan::ModuleList &) {
			 ConfMan.addGameDomain("keyed");
			 ConfMan.setActiveDomain("keyed");
		 }},
		{"a value of the active target", [](Scan::ModuleList &) {
			 // The entry before has already added and activated this target, so the platform is
			 // the one new thing that can change the key.
			 ConfMan.addGameDomain("keyed");
			 ConfMan.setActiveDomain("keyed");
			 ConfMan.set("platform", "amiga", "keyed");
		 }},
		{"archives off", [](Scan::ModuleList &) { Common::archiveSettings().enabled = false; }},
		{"a deeper archive depth", [](Scan::ModuleList &) { Common::archiveSettings().depth = 2; }},
		{"another member limit", [](Scan::ModuleList &) { Common::archiveSettings().limits.maxMembers = 7; }},
		{"a rows file read", [](Scan::ModuleList &) { Scan::noteRowsFileRead("/rows/a.json", "[]", true); }},
	};
	// Each key is compared with the one just before it, not with the first. Changes to settings,
	// configuration and noted rows files stay in force through the loop, so a comparison with the
	// first key would succeed on an earlier change alone.
	std::string previous = runKey(all.modules);
	for (const Change &change : changes) {
		// The module list is copied afresh, so "engines in another order" swaps the full list and
		// not the one shortened by "fewer engines".
		Scan::ModuleList modules = all.modules;
		change.make(modules);
		const std::string key = runKey(modules);
		EXPECT_NE(previous, key) << change.what;
		previous = key;
	}
}

TEST_F(RunKeyTest, TellsRowsFilesApartByTheirText) {
	// TearDown() does not take noted files back, so these paths differ from the /rows/a.json noted
	// in the test above.
	Scan::noteRowsFileRead("/rows/b.json", "[]", true);
	const std::string before = runKey(all.modules);
	// Path and success flag are the same as before and the text has one more space, so only the
	// text can make the key differ.
	Scan::noteRowsFileRead("/rows/b.json", "[ ]", true);
	const std::string changed = runKey(all.modules);
	EXPECT_NE(before, changed);
	// One that could not be read differs from one read empty.
	Scan::noteRowsFileRead("/rows/c.json", "", false);
	const std::string unread = runKey(all.modules);
	Scan::noteRowsFileRead("/rows/c.json", "", true);
	EXPECT_NE(unread, runKey(all.modules));
}

} // namespace
