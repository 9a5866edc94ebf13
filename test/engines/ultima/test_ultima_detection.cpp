#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "engines/metaengine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

DECLARE_DETECTION_MODULE(ULTIMA)

namespace {

struct GameOptionsCase {
	const char *gameId;
	size_t count;
	const char *firstSpecificKey; // the first option after the four general ones
};

// The options follow the game behind a target, whatever the target's name,
// and the settings' active domain is the same before and after.
TEST(UltimaDetection, OptionsFollowTheTargetsGame) {
	const GameOptionsCase cases[] = {
		{"ultima6", 0, nullptr},
		{"ultima4_enh", 0, nullptr},
		{"ultima8", 9, "footsteps"},
		{"remorse", 5, "camera_on_player"},
		{"regret", 5, "camera_on_player"},
	};
	std::unique_ptr<MetaEngineDetection> module(dynamic_cast<MetaEngineDetection *>(g_ULTIMA_DETECTION_getObject()));
	ASSERT_NE(module, nullptr);

	for (const char *activeBefore : {"", "another-target"}) {
		for (const GameOptionsCase &c : cases) {
			SCOPED_TRACE(std::string(c.gameId) + " with active domain '" + activeBefore + "'");
			ConfMan.addGameDomain("my saved game");
			ConfMan.set("gameid", c.gameId, "my saved game");
			ConfMan.addGameDomain("another-target");
			ConfMan.set("gameid", "ultima8", "another-target");
			ConfMan.setActiveDomain(activeBefore);

			const ExtraOptionList options = module->getExtraGuiOptions("my saved game");
			EXPECT_STREQ(ConfMan.getActiveDomainName().c_str(), activeBefore);
			ASSERT_EQ(options.size(), c.count);
			if (c.count) {
				EXPECT_STREQ(options[0].configKey, "frameSkip");
				EXPECT_STREQ(options[4].configKey, c.firstSpecificKey);
			}
			ConfMan.reset();
		}
	}
}

} // namespace
