#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/gui-options.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

DECLARE_DETECTION_MODULE(HOPKINS)

namespace {

std::string keysAndDefaults(const ExtraOptionList &options) {
	std::string out;
	for (const ExtraOptionInfo &o : options)
		out += std::string(out.empty() ? "" : " ") + o.configKey + "=" + (o.defaultValue ? "on" : "off");
	return out;
}

// "enable_gore" stands under two codes with opposite defaults; the codes a
// target stored decide which entry, and so which default, it gets.
TEST(HopkinsDetectionTest, StoredCodesChooseTheGoreDefault) {
	std::unique_ptr<PluginObject> module(g_HOPKINS_DETECTION_getObject());
	auto *hopkins = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(nullptr, hopkins);

	struct Case {
		const char *target;
		const char *storedCodes; // null: the target has no domain
		const char *expectedOptions;
		bool expectedDefault;
	};
	const Case cases[] = {
		{"hopkins-cut", GUIO_GAMEOPTION2, "enable_gore=off", false},
		{"hopkins-uncut", GUIO_GAMEOPTION1, "enable_gore=on", true},
		{"hopkins-other", GUIO_NOSPEECH, "", false},
		// Without a target every entry is offered; the first one sets the default.
		{"", nullptr, "enable_gore=off enable_gore=on", false},
	};
	for (const Case &c : cases) {
		ConfMan.reset();
		if (c.storedCodes) {
			ConfMan.addGameDomain(c.target);
			ConfMan.set("guioptions", Common::getGameGUIOptionsDescription(c.storedCodes), c.target);
		}
		EXPECT_EQ(c.expectedOptions, keysAndDefaults(hopkins->getExtraGuiOptions(c.target))) << c.target;

		hopkins->registerDefaultSettings(c.target);
		if (std::string(c.expectedOptions).empty()) {
			EXPECT_FALSE(ConfMan.hasDefault("enable_gore")) << c.target;
			continue;
		}
		ASSERT_TRUE(ConfMan.hasDefault("enable_gore")) << c.target;
		EXPECT_EQ(c.expectedDefault, ConfMan.getBool("enable_gore")) << c.target;
	}
	ConfMan.reset();
}

} // namespace
