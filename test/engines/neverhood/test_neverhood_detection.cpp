/*
 * Asks the NEVERHOOD detection module for its extra GUI options under several targets and compares
 * each answer with one fixed table.
 */
#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

DECLARE_DETECTION_MODULE(NEVERHOOD)

namespace {

struct ExpectedOption {
	const char *configKey;
	bool defaultValue;
};

// In the order the module returns them, since the test pairs the two lists by index.
const ExpectedOption kExpected[] = {
	{"originalsaveload", false},
	{"skiphallofrecordsscenes", false},
	{"scalemakingofvideos", false},
};

// The same three options whatever the target, even one whose stored GUI
// options switch no game option on.
TEST(NeverhoodDetection, OffersTheSameThreeOptionsForEveryTarget) {
	std::unique_ptr<PluginObject> module(g_NEVERHOOD_DETECTION_getObject());
	const auto *detector = dynamic_cast<const AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);

	ConfMan.addGameDomain("neverhood-plain");
	ConfMan.set("guioptions", "", "neverhood-plain");

	// Covers no target at all, a target with a domain and a name that has none.
	for (const char *target : {"", "neverhood-plain", "no-such-target"}) {
		SCOPED_TRACE(target);
		const ExtraOptionList options = detector->getExtraGuiOptions(target);
		// Has to stop the test on a mismatch, because a longer list would index past the end of
		// kExpected.
		ASSERT_EQ(options.size(), 3u);
		for (size_t i = 0; i < options.size(); ++i) {
			EXPECT_STREQ(options[i].configKey, kExpected[i].configKey);
			EXPECT_EQ(options[i].defaultValue, kExpected[i].defaultValue);
			// Only the presence of the texts is checked, so their wording can change freely.
			EXPECT_NE(std::string(options[i].label), "");
			EXPECT_NE(std::string(options[i].tooltip), "");
		}
	}
	ConfMan.reset();
}

} // namespace
