// Which settings file the commands that change settings edit.
#include "tools/tarvex-detect/settings-file.h"

#include "common/scoped_environment.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsPathTest, ConfigOptionThenTheUsersConfigurationDirectory) {
	struct Case {
		const char *config;
		const char *xdgConfigHome;
		const char *home;
		const char *path; // null: none
	};
	// The rows step down the order of preference. A given file wins although both variables are
	// set, then an absolute XDG_CONFIG_HOME comes before HOME. The relative "xdg" is passed over
	// for /home/u/.config, and with XDG_CONFIG_HOME null and HOME relative nothing is left, so the
	// call fails with a message.
	const Case cases[] = {
		{"given.ini", "/xdg", "/home/u", "given.ini"},
		{"", "/xdg", "/home/u", "/xdg/tarvex/tarvex.ini"},
		{"", "xdg", "/home/u", "/home/u/.config/tarvex/tarvex.ini"},
		{"", nullptr, "home/u", nullptr},
	};
	for (const Case &c : cases) {
		ScopedEnvironment environment;
		environment.set("XDG_CONFIG_HOME", c.xdgConfigHome);
		environment.set("HOME", c.home);
		std::string path;
		std::string message;
		EXPECT_EQ(c.path != nullptr, TarvexDetect::resolveSettingsPath(c.config, path, message)) << c.config;
		if (c.path) {
			EXPECT_EQ(c.path, path);
		} else {
			EXPECT_EQ("no settings file: give --config, or set XDG_CONFIG_HOME or HOME", message);
		}
	}
}

} // namespace
