// The user's data, configuration and cache directories: the XDG variable when it
// names an absolute path, else a directory below an absolute $HOME, else
// none; and the system's data directories.
#include "common/xdg.h"

#include "common/scoped_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Common::UserBaseDirectory;

// Checks every row against all three directory kinds. An empty or relative variable counts as
// unset, and a relative $HOME counts as none, so with both relative the result is the empty
// string.
TEST(XdgTest, TheVariableThenHomeGiveTheDirectoryWhenAbsolute) {
	struct Case {
		const char *xdg; // null: unset
		const char *home;
		const char *data;
		const char *config;
		const char *cache;
	};
	const Case cases[] = {
		{"/xdg", "/home/u", "/xdg", "/xdg", "/xdg"},
		{nullptr, "/home/u", "/home/u/.local/share", "/home/u/.config", "/home/u/.cache"},
		{"", "/home/u", "/home/u/.local/share", "/home/u/.config", "/home/u/.cache"},
		{"relative/dir", "/home/u", "/home/u/.local/share", "/home/u/.config", "/home/u/.cache"},
		{"relative/dir", "home/u", "", "", ""},
		{nullptr, nullptr, "", "", ""},
		{"/xdg", nullptr, "/xdg", "/xdg", "/xdg"},
	};
	// Pairs each kind with its variable and, through a pointer to member, with the column of Case
	// that holds its answer.
	const struct {
		UserBaseDirectory kind;
		const char *variable;
		const char *Case::*expected;
	} kinds[] = {
		{UserBaseDirectory::kData, "XDG_DATA_HOME", &Case::data},
		{UserBaseDirectory::kConfig, "XDG_CONFIG_HOME", &Case::config},
		{UserBaseDirectory::kCache, "XDG_CACHE_HOME", &Case::cache},
	};
	for (const Case &c : cases) {
		for (const auto &kind : kinds) {
			ScopedEnvironment environment;
			environment.set("HOME", c.home);
			// Each kind reads its own variable only.
			for (const auto &other : kinds)
				environment.set(other.variable, "/the-other-variable");
			// Must follow the loop above, which also puts the decoy into this kind's own variable;
			// set earlier, the case's value would be overwritten.
			environment.set(kind.variable, c.xdg);
			EXPECT_EQ(c.*kind.expected, Common::userBaseDirectory(kind.kind).std())
				<< kind.variable << "=" << (c.xdg ? c.xdg : "unset");
		}
	}
}

TEST(XdgTest, TheSystemsDataDirectoriesAreTheAbsoluteEntriesInTheirOrder) {
	ScopedEnvironment environment;
	struct Case {
		const char *dataDirs; // null: unset
		std::vector<std::string> directories;
	};
	// Unset and empty both give the two defaults, but a list without an absolute entry gives
	// nothing. In the third row "/opt/share/" loses its final slash, and the relative and the
	// empty entries drop out.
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
