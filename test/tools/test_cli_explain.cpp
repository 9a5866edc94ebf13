// `explain` as a user meets it: a copy shaped like a known one whose file is
// not the row's, and a copy an engine recognises its own way.
#include "tools/detect_runner.h"

#include "common/md5.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using DetectRunner::Outcome;
using DetectRunner::TempDir;
using Json = nlohmann::ordered_json;

// The English ACCESS row's digest of c00.ap, the row our copy is nearest.
const char kRowDigest[] = "dcabf69d5a0d911168cb73511ebaead0";
// 15 bytes with the newline, the length the text output names. It is shorter than the part a
// digest covers, so the digest is that of the whole file.
const std::string kOurContents = "our own c00.ap\n";

// Returns the keys in the order the program printed them, which works because Json is the ordered
// kind; the plain one would sort them and hide a change of order.
std::vector<std::string> keysOf(const Json &object) {
	std::vector<std::string> keys;
	for (const auto &item : object.items())
		keys.push_back(item.key());
	return keys;
}

// A copy of the ACCESS game with its one identifying file, carrying our text.
struct AccessCopy {
	TempDir games;
	AccessCopy() { games.file("c00.ap", kOurContents); }
	// Puts --no-user-rows first, so that rows of whoever runs the tests cannot change the counts.
	// Further arguments follow the path: {"--json"} gives --no-user-rows explain PATH --json.
	Outcome explain(std::vector<std::string> args) const {
		std::vector<std::string> line{"--no-user-rows", "explain", games.path()};
		line.insert(line.end(), args.begin(), args.end());
		return DetectRunner::runDetect(line);
	}
};

TEST(CliExplain, NamesTheFileThatDiffersWithBothDigests) {
	const AccessCopy copy;
	// No engine is named, so all are asked, and those with nothing to say must shrink to the
	// single "other engines" line checked below.
	const Outcome outcome = copy.explain({});
	ASSERT_EQ(0, outcome.status) << outcome.err;
	const std::string ours = Common::computeMD5AsString(kOurContents.data(), kOurContents.size()).std();

	// The leading spaces belong to the check. They show the nesting: two for an engine, four for
	// its findings, six for a row and eight for a file of that row.
	EXPECT_NE(std::string::npos, outcome.out.find("  access (Access): partial match")) << outcome.out;
	EXPECT_NE(std::string::npos, outcome.out.find("    found access:amazon Amazon: Guardians of Eden [English, DOS]  (unknown variant)\n"))
		<< outcome.out;
	EXPECT_NE(std::string::npos, outcome.out.find("    2 rows name a file here:\n")) << outcome.out;
	// The name matches and the content does not: one of the row's one file is present, and no
	// digest is equal.
	EXPECT_NE(std::string::npos, outcome.out.find("      amazon [English, DOS]  compiled row 0: 1 of 1 files here, 0 digests equal\n"))
		<< outcome.out;
	EXPECT_NE(std::string::npos, outcome.out.find("        c00.ap  digest differs: the row's " + std::string(kRowDigest) +
	                                              ", yours " + ours + " over 15 bytes"))
		<< outcome.out;
	EXPECT_NE(std::string::npos, outcome.out.find("other engines: no row names a file here and they found nothing\n"));
	// The matcher's traces were taken, not printed.
	EXPECT_EQ(std::string::npos, outcome.err.find("Digest of")) << outcome.err;
}

TEST(CliExplain, JsonHoldsTheRuleTheRowsAndEachFile) {
	const AccessCopy copy;
	const Outcome outcome = copy.explain({"--json", "--engine", "access"});
	ASSERT_EQ(0, outcome.status) << outcome.err;
	const Json document = Json::parse(outcome.out);
	// The lists of keys are compared whole and in order, here and for the engine, row and file
	// below, so a field added, renamed or moved fails the test.
	EXPECT_EQ((std::vector<std::string>{"path", "error", "engines", "otherEngines", "warnings", "notices"}), keysOf(document));
	EXPECT_TRUE(document["error"].is_null());
	// Only one engine was asked for, so there are no others to count.
	EXPECT_EQ(0, document["otherEngines"]);
	// Must hold before element 0 is taken.
	ASSERT_EQ(1u, document["engines"].size());

	const Json &engine = document["engines"][0];
	EXPECT_EQ((std::vector<std::string>{"engineId", "name", "tableDriven", "rule", "games", "error", "rowsNamingFiles",
	                                    "nearestRows", "trace"}),
	          keysOf(engine));
	EXPECT_EQ("partial-match", engine["rule"]);
	EXPECT_TRUE(engine["tableDriven"].get<bool>());
	EXPECT_EQ(2, engine["rowsNamingFiles"]);
	// Both rows that name the file yield a game, in step with the count of two above.
	ASSERT_EQ(2u, engine["games"].size());
	EXPECT_EQ("unknown-variant", engine["games"][0]["match"]);

	ASSERT_EQ(2u, engine["nearestRows"].size());
	const Json &row = engine["nearestRows"][0];
	EXPECT_EQ((std::vector<std::string>{"gameId", "extra", "language", "languageCode", "platform", "platformCode",
	                                    "tableIndex", "rowsFile", "filesPresent", "digestsEqual", "files"}),
	          keysOf(row));
	EXPECT_EQ("amazon", row["gameId"]);
	EXPECT_EQ("en", row["languageCode"]);
	EXPECT_EQ(0, row["tableIndex"]);
	// Null because the row is a compiled one and comes from no rows file; the key is still
	// present.
	EXPECT_TRUE(row["rowsFile"].is_null());
	ASSERT_EQ(1u, row["files"].size());
	const Json &file = row["files"][0];
	EXPECT_EQ((std::vector<std::string>{"name", "state", "rowMd5", "rowSize", "md5", "size", "md5Bytes"}), keysOf(file));
	EXPECT_EQ("c00.ap", file["name"]);
	// The JSON counterpart of "digest differs" in the text, with the row's digest and the size of
	// our copy beside it.
	EXPECT_EQ("digest-differs", file["state"]);
	EXPECT_EQ(kRowDigest, file["rowMd5"]);
	EXPECT_EQ(static_cast<int64_t>(kOurContents.size()), file["size"]);
	EXPECT_EQ(1, engine["nearestRows"][1]["tableIndex"]);
}

// An engine named with --engine is shown whatever it has to say; one with
// its own detection gives its answer.
TEST(CliExplain, AnEngineWithItsOwnDetectionGivesItsAnswer) {
	// Uses a committed sample instead of AccessCopy. One named engine recognises it and the other
	// does not, so a single run shows both kinds of answer.
	const Outcome outcome =
		DetectRunner::runDetect({"explain", "--engine", "sky,access", std::string(TARVEX_SOURCE_DIR) + "/samples/sky"});
	ASSERT_EQ(0, outcome.status) << outcome.err;
	// The match runs across the line break, so the finding has to follow directly on its engine's
	// line.
	EXPECT_NE(std::string::npos, outcome.out.find("  sky (Beneath a Steel Sky): its own detection\n    found sky:sky ")) << outcome.out;
	EXPECT_NE(std::string::npos, outcome.out.find("    has its own detection; it gave no trace\n")) << outcome.out;
	// Without --engine an engine like this would go into the summary line; named, it gets its own
	// entry although it found nothing.
	EXPECT_NE(std::string::npos, outcome.out.find("  access (Access): none\n    no row names a file here\n")) << outcome.out;
	EXPECT_EQ(std::string::npos, outcome.out.find("other engine")) << outcome.out;
}

TEST(CliExplain, PathsThatCannotBeExplainedEndWithTheirStatus) {
	const AccessCopy copy;
	struct Case {
		std::vector<std::string> args;
		int status;
		const char *says;
	};
	// A path that is no directory and an unknown engine are usage errors, 64; a path that does not
	// exist ends with 2. The file c00.ap from the copy serves as the path that exists but is no
	// directory.
	const Case cases[] = {
		{{"explain", copy.games.path() + "/c00.ap"}, 64, "not a directory"},
		{{"explain", "--engine", "nosuchengine", copy.games.path()}, 64, "unknown engine 'nosuchengine'"},
		{{"explain", copy.games.path() + "/missing"}, 2, "No such file or directory"},
	};
	for (const Case &c : cases) {
		// Names the failing case by its expected message, since the checks in the loop are the
		// same for all of them.
		SCOPED_TRACE(c.says);
		const Outcome outcome = DetectRunner::runDetect(c.args);
		EXPECT_EQ(c.status, outcome.status);
		EXPECT_NE(std::string::npos, outcome.err.find(c.says)) << outcome.err;
	}
}

} // namespace
