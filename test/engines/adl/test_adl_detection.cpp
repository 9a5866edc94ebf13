#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/gui-options.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>

DECLARE_DETECTION_MODULE(ADL)

namespace {

struct ColorCase {
	const char *storedCodes;
	bool expectedDefault;
};

// "color" stands in the map twice, off under "0" and on under "2": the codes
// stored with the target decide which one it is offered, and so which
// default it registers.
class AdlColorOption : public ::testing::TestWithParam<ColorCase> {
protected:
	void TearDown() override { ConfMan.reset(); }
};

TEST_P(AdlColorOption, TargetCodesChooseTheDefault) {
	std::unique_ptr<PluginObject> module(g_ADL_DETECTION_getObject());
	auto *detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);

	ConfMan.addGameDomain("hires");
	ConfMan.set("guioptions", Common::getGameGUIOptionsDescription(GetParam().storedCodes), "hires");

	const ExtraOptionList options = detector->getExtraGuiOptions("hires");
	ASSERT_EQ(options.size(), 1u);
	EXPECT_STREQ(options[0].configKey, "color");
	EXPECT_EQ(options[0].defaultValue, GetParam().expectedDefault);

	detector->registerDefaultSettings("hires");
	ASSERT_TRUE(ConfMan.hasDefault("color"));
	EXPECT_EQ(ConfMan.getDefaults().getVal("color"), GetParam().expectedDefault ? "true" : "false");
}

INSTANTIATE_TEST_SUITE_P(Adl, AdlColorOption,
                         ::testing::Values(ColorCase{GUIO_GAMEOPTION1, false}, ColorCase{GUIO_GAMEOPTION3, true}));

// Without a target the options dialog shows everything, both entries included.
TEST(AdlOptions, NoTargetOffersEveryEntryInMapOrder) {
	std::unique_ptr<PluginObject> module(g_ADL_DETECTION_getObject());
	auto *detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);

	const ExtraOptionList options = detector->getExtraGuiOptions("");
	const char *const keys[] = {"ntsc", "color", "color", "scanlines", "monotext"};
	const bool defaults[] = {true, false, true, false, true};
	ASSERT_EQ(options.size(), 5u);
	for (size_t i = 0; i < options.size(); ++i) {
		EXPECT_STREQ(options[i].configKey, keys[i]) << i;
		EXPECT_EQ(options[i].defaultValue, defaults[i]) << i;
	}
}

} // namespace
