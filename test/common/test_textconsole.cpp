/*
 * Checks where console text goes: how error() leaves through callGuarded, which log lines reach an
 * observer, and when debug output is shown. The tests that look at log lines hold a CapturedLog
 * while they log and then compare what it recorded. The debug tests first set a level and
 * channels, then capture standard error or install a debug observer. These settings outlive a
 * test, so each test puts back what it changed before it ends.
 */
#include "common/system.h"
#include "common/textconsole.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The observer captures this, so an instance must not be copied or moved. The destructor clears
// the observer rather than restoring an earlier one, so two instances must not overlap.
struct CapturedLog {
	std::vector<std::pair<Common::LogKind, Common::String>> lines;
	CapturedLog() {
		Common::setLogObserver([this](Common::LogKind kind, const Common::String &text) { lines.push_back({kind, text}); });
	}
	~CapturedLog() { Common::setLogObserver(nullptr); }
};

// Stands for engine code several frames deep: it cleans up on the way out.
struct Guard {
	// Points outside the guard, because the flag is read after the guard itself is gone.
	bool *released;
	~Guard() { *released = true; }
};

void readLanguageLetter(bool *released) {
	Guard guard{released};
	error("Invalid language id '%c'", 'x');
}

void readDataFile(bool *released, bool *innerReleased) {
	Guard guard{released};
	readLanguageLetter(innerReleased);
}

TEST(ErrorTest, UnwindsToTheHostBoundaryWithItsMessage) {
	CapturedLog log;
	bool released = false;
	bool innerReleased = false;
	bool afterwards = false;
	Common::String message;
	bool ok = Common::callGuarded([&] {
		readDataFile(&released, &innerReleased);
		// Runs only if error() returned to its caller, which would leave afterwards true.
		afterwards = true;
	}, message);
	EXPECT_FALSE(ok);
	EXPECT_FALSE(afterwards);
	EXPECT_TRUE(released);
	EXPECT_TRUE(innerReleased);
	EXPECT_EQ("Invalid language id 'x'", message);
	// Stops the test on a wrong count, since the next line indexes the first entry.
	ASSERT_EQ(1u, log.lines.size());
	EXPECT_EQ(Common::LogKind::kError, log.lines[0].first);
}

TEST(ErrorTest, GuardedCallWithoutErrorSucceeds) {
	Common::String message("untouched");
	int calls = 0;
	EXPECT_TRUE(Common::callGuarded([&] { ++calls; }, message));
	EXPECT_EQ(1, calls);
	EXPECT_EQ("untouched", message);
}

TEST(LogTest, WarningsAndSystemMessagesReachTheObserverInOrder) {
	CapturedLog log;
	warning("first %d", 1);
	// The line end is not part of what the observer gets: "second\n" is expected back as "second".
	g_system->logMessage(OSystem::LogType::kInfo, "second\n");
	warning("third");
	ASSERT_EQ(3u, log.lines.size());
	EXPECT_EQ(Common::LogKind::kWarning, log.lines[0].first);
	EXPECT_EQ("first 1", log.lines[0].second);
	EXPECT_EQ(Common::LogKind::kMessage, log.lines[1].first);
	EXPECT_EQ("second", log.lines[1].second);
	EXPECT_EQ("third", log.lines[2].second);
}

TEST(DebugTest, ChannelOutputNeedsLevelAndChannel) {
	Common::setDebugLevel(1);
	Common::enableDebugChannels(Common::kDebugGlobalDetection);
	EXPECT_TRUE(Common::isDebugChannelEnabled(Common::kDebugGlobalDetection));
	EXPECT_FALSE(Common::isDebugChannelEnabled(0x1));
	testing::internal::CaptureStderr();
	debugC(1, Common::kDebugGlobalDetection, "shown %s", "yes");
	debugC(2, Common::kDebugGlobalDetection, "too detailed");
	// Level 0 is within the limit of 1, so the channel alone holds this line back.
	debugC(0, 0x1, "other channel");
	debugN(0, "no line end");
	std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ("shown yes\nno line end", err);
	Common::disableAllDebugChannels();
	Common::setDebugLevel(-1);
}

// While set, the observer takes what passes the checks instead of standard
// error, each piece with whether it ends a line.
TEST(DebugTest, AnObserverTakesTheOutputInsteadOfStandardError) {
	Common::setDebugLevel(0);
	Common::enableDebugChannels(Common::kDebugGlobalDetection);
	EXPECT_EQ(Common::kDebugGlobalDetection, Common::enabledDebugChannels());
	std::vector<std::pair<std::string, bool>> taken;
	Common::setDebugObserver([&](const Common::String &text, bool endsLine) { taken.push_back({text.std(), endsLine}); });
	testing::internal::CaptureStderr();
	debugC(0, Common::kDebugGlobalDetection, "traced %d", 1);
	debugC(1, Common::kDebugGlobalDetection, "too detailed");
	debugN(0, "piece");
	// Cleared while taken still exists, since the lambda refers to it. The next call then shows
	// that output goes to standard error again.
	Common::setDebugObserver(nullptr);
	debug(0, "after");
	EXPECT_EQ("after\n", testing::internal::GetCapturedStderr());
	// The extra parentheses keep the commas of the braced list from splitting the macro's
	// arguments.
	EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"traced 1", true}, {"piece", false}}), taken);
	Common::disableAllDebugChannels();
	Common::setDebugLevel(-1);
}

} // namespace
