#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/gui-options.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

DECLARE_DETECTION_MODULE(DRASCULA)

namespace {

// The module has no option map: every target, whatever codes it stored and
// whether it exists at all, gets the same single option.
TEST(DrasculaDetectionTest, EveryTargetGetsTheOriginalSaveLoadOption) {
	std::unique_ptr<PluginObject> module(g_DRASCULA_DETECTION_getObject());
	auto *drascula = dynamic_cast<MetaEngineDetection *>(module.get());
	ASSERT_NE(nullptr, drascula);

	ConfMan.reset();
	ConfMan.addGameDomain("drascula-plain");
	ConfMan.addGameDomain("drascula-coded");
	ConfMan.set("guioptions", Common::getGameGUIOptionsDescription(GUIO_NOMIDI GUIO_GAMEOPTION1), "drascula-coded");

	for (const char *target : {"", "drascula-plain", "drascula-coded", "no-such-target"}) {
		const ExtraOptionList options = drascula->getExtraGuiOptions(target);
		ASSERT_EQ(1u, options.size()) << target;
		EXPECT_STREQ("originalsaveload", options[0].configKey) << target;
		EXPECT_STREQ("Use original save/load screens", options[0].label) << target;
		EXPECT_FALSE(options[0].defaultValue) << target;
	}
	ConfMan.reset();
}

} // namespace
