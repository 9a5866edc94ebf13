// `panel`, in-process: the SCI and AGS modules' own panels, and the host's
// check boxes for an engine without one, run against hand-written settings.
#include "tools/tarvex-detect/panel.h"
#include "tools/tarvex-detect/settings-lock.h"

#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "engines/advancedDetector.h"

#include "common/temp_tree.h"
#include "engines/stub_module.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

// Runs the panel command inside the test process on a settings file in a temporary directory, and
// checks the exit status, the printed text and the exact bytes left in the file. Each test writes
// that file, names a target in the shared request and calls panel(), where an empty list of
// assignments is a view and any other list is a save. The calls of one test build on each other,
// since the file one save leaves is the input of the next.
DECLARE_DETECTION_MODULE(SCI)
DECLARE_DETECTION_MODULE(AGS)

namespace {

// The entry of null pointers ends the table and is no option. In the third test the box is printed
// with the first text of the entry, not the second.
const ExtraOptionInfo kQueenOptions[] = {
	{"Alternative intro", "Use an alternative game intro", "alt_intro", true},
	{nullptr, nullptr, nullptr, false}};

// An engine without a panel of its own, whose one extra option is on by default.
class QueenModule : public StubModule {
public:
	QueenModule() : StubModule("queen", "Queen") {}
	const ExtraOptionList getExtraGuiOptions(const Common::String &) const override { return makeExtraOptionList(kQueenOptions); }
	// The default goes into ConfMan and not into the settings file, so the box can show as ticked
	// while the file has no alt_intro line.
	void registerDefaultSettings(const Common::String &) const override { ConfMan.registerDefault("alt_intro", true); }
};

class CliPanel : public ::testing::Test {
protected:
	void SetUp() override {
		// A fatal failure here keeps the test body from running, so no test goes on without its
		// directory.
		ASSERT_TRUE(tree.valid());
		request.settingsPath = tree.path("tarvex.ini");
	}
	// ConfMan outlives the fixture, so without the reset what one test registers or loads would
	// still be there for the next.
	void TearDown() override { ConfMan.reset(); }

	// Both streams are emptied first, so expectations see the text of the latest call alone. The
	// assignments are replaced too, which makes a bare panel() a view even after a save; target,
	// path and lock wait stay as set.
	int panel(std::vector<std::string> assignments = {}) {
		out.str("");
		err.str("");
		request.assignments = std::move(assignments);
		return TarvexDetect::runPanelRequest(request, modules, out, err);
	}
	std::string settings() const {
		std::ifstream in(request.settingsPath, std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}

	TempTree tree;
	std::unique_ptr<PluginObject> sci{g_SCI_DETECTION_getObject()};
	std::unique_ptr<PluginObject> ags{g_AGS_DETECTION_getObject()};
	QueenModule queen;
	// The list holds plain pointers into the three members above, so they must be declared before
	// it and outlive its use.
	Scan::ModuleList modules{dynamic_cast<MetaEngineDetection *>(sci.get()),
	                                 dynamic_cast<MetaEngineDetection *>(ags.get()), &queen};
	TarvexDetect::PanelRequest request;
	std::ostringstream out;
	std::ostringstream err;
};

const std::string kSciHeader =
	"# by hand\n"
	"[kq6-cd]\n"
	"engineid=sci\n"
	"; MIDI-mode chooser and the dithering option\n"
	"guioptions=gameOption3 gameOption7\n";

// Viewing writes nothing; a --set writes the keys it changes, and a
// conversion the panel makes on saving only when the change needs it.
TEST_F(CliPanel, AnSciTargetWritesOnlyWhatASetChangesAndConvertsTheOldFb01SettingWhenNeeded) {
	// The spaces around the equals signs and the second section show what a save leaves alone:
	// midi_mode keeps its spaces even when its value changes, while a key new to the section is
	// written without any.
	const std::string original = kSciHeader + "native_fb01 = true\nmidi_mode = 0\n\n[other]\nx=1\n";
	tree.file("tarvex.ini", original);
	request.target = "kq6-cd";
	ASSERT_EQ(panel(), 0) << err.str();
	// The file says midi_mode = 0, yet the star stands at choice 1, because native_fb01 = true
	// outweighs it.
	EXPECT_EQ(out.str(),
	          "[kq6-cd] sci, SciGameOptionsDialog:\n"
	          "  [ ] disable_dithering: Skip EGA dithering pass (full color backgrounds)\n"
	          "  midi_mode_desc: MIDI mode:\n"
	          "  midi_mode: Yamaha FB-01\n"
	          "      Standard (GM / MT-32) (0)\n"
	          "      Roland D-110 / D-10 / D-20 (2)\n"
	          "    * Yamaha FB-01 (1)\n");
	EXPECT_EQ(settings(), original);

	// The old setting still reads as FB-01, so it stays as it is.
	ASSERT_EQ(panel({"disable_dithering=true"}), 0) << err.str();
	EXPECT_NE(out.str().find("\nSaved [kq6-cd]: disable_dithering=true\n"), std::string::npos) << out.str();
	EXPECT_EQ(settings(), kSciHeader + "native_fb01 = true\nmidi_mode = 0\ndisable_dithering=true\n\n[other]\nx=1\n");

	// A new MIDI mode holds only without the old setting.
	ASSERT_EQ(panel({"midi_mode=roland"}), 0) << err.str();
	// A choice may be given by a piece of its label in another case: "roland" picks "Roland D-110
	// / D-10 / D-20 (2)", and the file receives its number, 2.
	EXPECT_NE(out.str().find("\nSaved [kq6-cd]: midi_mode=2; removed native_fb01\n"), std::string::npos) << out.str();
	EXPECT_EQ(settings(), kSciHeader + "midi_mode = 2\ndisable_dithering=true\n\n[other]\nx=1\n");

	ASSERT_EQ(panel({"disable_dithering=true"}), 0) << err.str();
	EXPECT_NE(out.str().find("\nNo change to [kq6-cd]\n"), std::string::npos) << out.str();

	const std::string before = settings();
	for (const char *refused : {"midi_mode=9", "no_such_key=1", "disable_dithering=maybe", "midi_mode_desc=x", "=1"}) {
		// The first assignment is sound and would change the file, so finding the file unchanged
		// proves that one bad entry holds back the good ones as well.
		EXPECT_EQ(panel({"disable_dithering=false", refused}), 64) << refused;
		EXPECT_NE(err.str().find("nothing was saved"), std::string::npos) << err.str();
		EXPECT_EQ(settings(), before) << refused;
	}
}

TEST_F(CliPanel, AnAgsTargetChoosesAmongItsTranslationsAndDropsTheSettingForTheDefault) {
	tree.file("game/german.tra", "x");
	tree.file("tarvex.ini", "[ags-game]\nengineid=ags\npath=" + tree.path("game") + "\ntranslation=GERMAN\n# end\n");
	request.target = "ags-game";
	ASSERT_EQ(panel({"textAA=yes"}), 0) << err.str();
	EXPECT_NE(out.str().find("  translation: german\n      <default> (-1)\n    * german (0)\n"), std::string::npos) << out.str();
	// The assignment names the control, textAA, while the file stores it as force_text_aa. The box
	// is still empty because the panel is printed as it stood before the change.
	EXPECT_NE(out.str().find("  [ ] textAA: Force antialiased text\n"), std::string::npos) << out.str();
	// The translation was only loaded: it keeps the spelling the file gives it.
	EXPECT_EQ(settings(), "[ags-game]\nengineid=ags\npath=" + tree.path("game") + "\ntranslation=GERMAN\nforce_text_aa=true\n# end\n");

	ASSERT_EQ(panel({"translation=<default>"}), 0) << err.str();
	// The default is stored by removing the key, not by writing its number, -1.
	EXPECT_EQ(settings(), "[ags-game]\nengineid=ags\npath=" + tree.path("game") + "\nforce_text_aa=true\n# end\n");
}

TEST_F(CliPanel, AnEngineWithoutAPanelGetsItsExtraOptionsAsCheckBoxes) {
	tree.file("tarvex.ini", "[queen]\nengineid=queen\n");
	request.target = "queen";
	// Setting a box to the state it shows still records it.
	ASSERT_EQ(panel({"alt_intro=true"}), 0) << err.str();
	EXPECT_NE(out.str().find("  [x] alt_intro: Alternative intro\nSaved [queen]: alt_intro=true\n"), std::string::npos) << out.str();
	EXPECT_EQ(settings(), "[queen]\nengineid=queen\nalt_intro=true\n");
	ASSERT_EQ(panel({"alt_intro=false"}), 0) << err.str();
	EXPECT_EQ(settings(), "[queen]\nengineid=queen\nalt_intro=false\n");
}

TEST_F(CliPanel, AMissingTargetOrEngineIsRefused) {
	// The section [tarvex] exists but is refused like an absent one. [lost] is a target whose
	// engine none of the three modules provides, hence its different status.
	tree.file("tarvex.ini", "[tarvex]\nx=1\n[lost]\nengineid=nosuch\n");
	const std::vector<std::pair<const char *, int>> cases{{"absent", 64}, {"tarvex", 64}, {"lost", 5}};
	for (const auto &[target, status] : cases) {
		request.target = target;
		EXPECT_EQ(panel(), status) << target;
		EXPECT_FALSE(err.str().empty());
	}
	EXPECT_EQ(settings(), "[tarvex]\nx=1\n[lost]\nengineid=nosuch\n");
}

TEST_F(CliPanel, ASetWaitsForTheLockAndGivesUpWithTheReasonButAViewNeedsNone) {
	tree.file("tarvex.ini", "[queen]\nengineid=queen\n");
	request.target = "queen";
	request.lockWait = std::chrono::milliseconds(50);
	TarvexDetect::SettingsLock held;
	std::string message;
	// Two SettingsLock objects shut each other out even within one process, so no second process
	// is needed to hold the lock.
	ASSERT_TRUE(held.acquire(request.settingsPath, std::chrono::milliseconds(0), message)) << message;
	EXPECT_EQ(panel({"alt_intro=false"}), 5);
	EXPECT_NE(err.str().find("cannot lock the settings file '" + request.settingsPath +
	                         "': another process has held its lock '" + request.settingsPath +
	                         ".lock' for 50 ms; nothing was saved"),
	          std::string::npos)
		<< err.str();
	EXPECT_EQ(settings(), "[queen]\nengineid=queen\n");
	EXPECT_EQ(panel(), 0) << err.str();

	held.release();
	EXPECT_EQ(panel({"alt_intro=false"}), 0) << err.str();
	EXPECT_EQ(settings(), "[queen]\nengineid=queen\nalt_intro=false\n");
}

} // namespace
