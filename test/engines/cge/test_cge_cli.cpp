// The fallback as a user meets it: the built command-line host with the
// built plugin, over a synthetic volume.
#include "engines/cge/volume_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace {

// The JSON report of `tarvex-detect scan` for one directory.
nlohmann::json scanReport(const std::string &directory) {
	const std::string command = std::string("'") + TARVEX_DETECT_PATH + "' --plugin '" + TARVEX_PLUGIN_PATH +
	                            "' --json scan '" + directory + "' </dev/null 2>/dev/null";
	std::string out;
	if (FILE *pipe = ::popen(command.c_str(), "r")) {
		char buffer[4096];
		size_t got;
		while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
			out.append(buffer, got);
		::pclose(pipe);
	}
	return nlohmann::json::parse(out, nullptr, false);
}

TEST(CgeFallbackCli, ScanReportsAVolumeHoldingTheSayFileAsUnknownVersion) {
	TempTree tree;
	CgeTest::writeVolume(tree, CGE::kCgeCatalogFormat, {{"A.BMP", "bitmap"}, {"CGE.SAY", "says"}});
	const nlohmann::json report = scanReport(tree.root());
	ASSERT_FALSE(report.is_discarded());
	const nlohmann::json &directory = report["directories"][0];
	EXPECT_TRUE(directory["errors"].empty()) << directory.dump();
	bool found = false;
	for (const nlohmann::json &game : directory["games"])
		found |= game["engineId"] == "cge" && game["gameId"] == "soltys" && game["extra"] == "Unknown version";
	EXPECT_TRUE(found) << directory.dump();
}

} // namespace
