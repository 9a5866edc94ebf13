/*
 * Checks that the AGOS detector resolves a stored identifier to the current one and its title,
 * running one test body for each row of parameters.
 */
#include "base/detection/detection-export.h"
#include "engines/metaengine.h"

#include <gtest/gtest.h>

#include <memory>

DECLARE_DETECTION_MODULE(AGOS)

namespace {

struct FindCase {
	const char *stored;
	const char *expected; // null: not found
	const char *title;
};

// Targets made by older versions stored an identifier per edition; they
// must still find their game.
class AgosFindGame : public ::testing::TestWithParam<FindCase> {};

TEST_P(AgosFindGame, ResolvesCurrentAndObsoleteIds) {
	// Owns the detector, so it has to outlive the pointer taken from it.
	std::unique_ptr<PluginObject> module(g_AGOS_DETECTION_getObject());
	auto *detector = dynamic_cast<MetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);

	const PlainGameDescriptor found = detector->findGame(GetParam().stored);
	// Rows without an expected identifier end here; their title is null and is not compared.
	if (!GetParam().expected) {
		EXPECT_EQ(found.gameId, nullptr);
		return;
	}
	ASSERT_NE(found.gameId, nullptr);
	EXPECT_STREQ(found.gameId, GetParam().expected);
	EXPECT_STREQ(found.description, GetParam().title);
}

// Two obsolete spellings lead to "simon1", the current "feeble" resolves to itself, and an unknown
// or empty string finds nothing.
INSTANTIATE_TEST_SUITE_P(Agos, AgosFindGame,
                         ::testing::Values(FindCase{"simon1acorn", "simon1", "Simon the Sorcerer 1"},
                                           FindCase{"simon1cd32", "simon1", "Simon the Sorcerer 1"},
                                           FindCase{"simon2mac", "simon2", "Simon the Sorcerer 2"},
                                           FindCase{"feeble", "feeble", "The Feeble Files"},
                                           FindCase{"simon3", nullptr, nullptr},
                                           FindCase{"", nullptr, nullptr}));

} // namespace
