// The user's data and configuration directories: the XDG variable when it
// names an absolute path, else a directory below an absolute $HOME, else
// none; and the system's data directories.
#include "common/xdg.h"

#include "common/scoped_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Common::UserBaseDirectory;

TEST(XdgTest, TheVariableThenHomeGiveTheDirectoryWhenAbsolute) {
	struct Case {
		const char *xdg; // null: unset
		const char *home;
		const char *data;
		const char *config;
	};
	const Case cases[] = {
		{"/xdg", "/home/u", "/xdg", "/xdg"},
		{nullptr, "/home/u", "/home/u/.local/share", "/home/u/.config"},
		{"", "/home/u", "/home/u/.local/share", "/home/u/.config"},
		{"relative/dir", "/home/u", "/home/u/.local/share", "/home/u/.config"},
		{"relative/dir", "home/u", "", ""},
		{nullptr, nullptr, "", ""},
		{"/xdg", nullptr, "/xdg", "/xdg"},
	};
	for (const Case &c : cases) {
		ScopedEnvironment environment;
		environment.set("HOME", c.home);
		environment.set("XDG_DATA_HOME", c.xdg);
		environment.set("XDG_CONFIG_HOME", "/the-other-variable");
		EXPECT_EQ(c.data, Common::userBaseDirectory(UserBaseDirectory::kData).std()) << (c.xdg ? c.xdg : "unset");

		environment.set("XDG_DATA_HOME", "/the-other-variable");
		environment.set("XDG_CONFIG_HOME", c.xdg);
		EXPECT_EQ(c.config, Common::userBaseDirectory(UserBaseDirectory::kConfig).std()) << (c.xdg ? c.xdg : "unset");
	}
}

TEST(XdgTest, TheSystemsDataDirectoriesAreTheAbsoluteEntriesInTheirOrder) {
	ScopedEnvironment environment;
	struct Case {
		const char *dataDirs; // null: unset
		std::vector<std::string> directories;
	};
	const Case cases[] = {
		{nullptr, {"/usr/local/share", "/usr/share"}},
		{"", {"/usr/local/share", "/usr/share"}},
		{"/opt/share/:relative::/usr/share", {"/opt/share", "/usr/share"}},
		{"relative", {}},
	};
	for (const Case &c : cases) {
		environment.set("XDG_DATA_DIRS", c.dataDirs);
		std::vector<std::string> directories;
		for (const Common::String &directory : Common::systemDataDirectories())
			directories.push_back(directory.std());
		EXPECT_EQ(c.directories, directories) << (c.dataDirs ? c.dataDirs : "(unset)");
	}
}

} // namespace
