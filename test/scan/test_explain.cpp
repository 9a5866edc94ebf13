// The explanation of a directory: the nearest rows of a table module file by
// file, the rule behind each module's answer, and the traces taken from the
// modules while they run.
#include "scan/explain.h"

#include "common/md5.h"
#include "common/temp_tree.h"
#include "common/textconsole.h"
#include "common/unprivileged.h"
#include "engines/advancedDetector.h"
#include "engines/row-source.h"
#include "engines/stub_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace Scan;

namespace {

const PlainGameDescriptor kGames[] = {{"alpha", "The Alpha Game"}, {nullptr, nullptr}};
// The table module digests this many leading bytes, so that a digest can
// agree while the size does not.
const uint32_t kDigestLength = 4;

std::string leadingDigest(const std::string &contents) {
	return Common::computeMD5AsString(contents.data(), std::min<size_t>(contents.size(), kDigestLength)).std();
}

// Rows made by a test; their texts live as long as the table.
class Table {
public:
	struct File {
		const char *name;
		std::string md5; // empty: any content
		int64_t size;
	};

	const ADGameDescription &add(const char *extra, const std::vector<File> &files) {
		ADGameDescription row = AD_TABLE_END_MARKER;
		row.gameId = "alpha";
		row.extra = extra;
		row.language = Common::kLangEnglish;
		row.platform = Common::kPlatformDOS;
		row.guiOptions = "";
		for (size_t i = 0; i < files.size(); ++i) {
			const char *md5 = files[i].md5.empty() ? nullptr : _texts.emplace_back(files[i].md5).c_str();
			row.files[i] = ADFileEntry{files[i].name, 0, md5, files[i].size};
		}
		_rows.insert(_rows.end() - 1, row);
		return _rows[_rows.size() - 2];
	}
	const ADGameDescription *rows() const { return _rows.data(); }

private:
	std::deque<std::string> _texts;
	std::vector<ADGameDescription> _rows{AD_TABLE_END_MARKER};
};

// A table-driven module over a test's table. Its fallback traces what it
// looks at and, when given a row, answers with it.
class TableModule : public AdvancedMetaEngineDetection {
public:
	explicit TableModule(const Table &table) : AdvancedMetaEngineDetection(table.rows(), sizeof(ADGameDescription), kGames) {
		md5ByteLimit = kDigestLength;
	}
	const char *getName() const override { return "Explained Table"; }
	const char *getEngineId() const override { return "explained"; }
	const char *getOriginalCopyright() const override { return ""; }

	ADDetectedGame fallbackDetect(const FileNodeMap &, const Common::FSList &, ADDetectedGameExtraInfo **) const override {
		debugC(1, Common::kDebugGlobalDetection, "fallback looked for alpha.exe");
		return ADDetectedGame(fallbackRow);
	}

	const ADGameDescription *fallbackRow = nullptr;
};

// A module with detection of its own: it traces what it reads (in pieces,
// as debugN gives them) and finds its game when `finds`.
class OwnModule : public StubModule {
public:
	OwnModule(const char *engineId, bool traces, bool finds) : StubModule(engineId), _traces(traces), _finds(finds) {}
	DetectedGames detectGames(const Common::FSList &) const override {
		if (_traces) {
			debugN(0, "read the header ");
			debugN(0, "of a.dat\n");
			debugC(2, Common::kDebugGlobalDetection, "no signature in b.dat");
		}
		DetectedGames games;
		if (_finds)
			games.push_back(DetectedGame(getEngineId(), PlainGameDescriptor::of("owngame", "Own Game")));
		return games;
	}

private:
	bool _traces;
	bool _finds;
};

class FailingModule : public StubModule {
public:
	FailingModule() : StubModule("failing") {}
	DetectedGames detectGames(const Common::FSList &) const override { error("the table is broken"); }
};

// Rows of a rows file, all from one file.
class RowsFileSource : public RowSource {
public:
	const std::vector<const ADGameDescription *> &rowsOf(const char *engineId) const override {
		static const std::vector<const ADGameDescription *> none;
		return std::string(engineId) == "explained" ? rows : none;
	}
	const char *originOf(const ADGameDescription *) const override { return "/rows/mine.json"; }
	std::vector<const ADGameDescription *> rows;
};

struct InstalledSourceGuard {
	const RowSource *saved = installedExtraRowSource();
	~InstalledSourceGuard() { installExtraRowSource(saved); }
};

// Puts the debug level and channels back as the test found them.
struct DebugSettingsGuard {
	int level = Common::getDebugLevel();
	uint32_t channels = Common::enabledDebugChannels();
	~DebugSettingsGuard() {
		Common::disableAllDebugChannels();
		Common::enableDebugChannels(channels);
		Common::setDebugLevel(level);
	}
};

class ExplainTest : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		tree.file("a.dat", kAlpha);
		tree.file("b.dat", kBeta);
		tree.file("c.dat", kGamma);
	}

	DirectoryExplanation explain(const ModuleList &modules, bool listEveryModule = false) const {
		return explainDirectory(tree.root(), modules, listEveryModule);
	}

	static const EngineExplanation *engineOf(const DirectoryExplanation &explanation, const std::string &engineId) {
		for (const EngineExplanation &engine : explanation.engines) {
			if (engine.engineId == engineId)
				return &engine;
		}
		return nullptr;
	}

	const std::string kAlpha = "alpha contents";
	const std::string kBeta = "beta contents";
	const std::string kGamma = "gamma contents";
	TempTree tree;
	Table table;
};

// Every file of the nearest row says how it compares: the same, another
// digest (over the leading bytes digested), the digest but another size, or
// not there.
TEST_F(ExplainTest, EachFileOfARowSaysHowItCompares) {
	table.add(nullptr, {{"a.dat", leadingDigest(kAlpha), static_cast<int64_t>(kAlpha.size())},
	                    {"b.dat", leadingDigest("other"), -1},
	                    {"c.dat", leadingDigest(kGamma), 999},
	                    {"gone.dat", leadingDigest("gone"), 10}});
	TableModule module(table);

	const DirectoryExplanation explanation = explain({&module});
	ASSERT_EQ(1u, explanation.engines.size());
	const EngineExplanation &engine = explanation.engines[0];
	EXPECT_TRUE(engine.tableDriven);
	// Nothing claims the copy, yet its row is shown.
	EXPECT_EQ(AnswerRule::kNone, engine.rule);
	ASSERT_EQ(1u, engine.nearestRows.size());
	const RowExplanation &row = engine.nearestRows[0];
	EXPECT_EQ(0, row.tableIndex);
	EXPECT_EQ(3, row.filesPresent);
	EXPECT_EQ(2, row.digestsEqual);

	struct Case {
		const char *name;
		FileVerdict verdict;
		std::string md5;
		int64_t size;
		int64_t md5Bytes;
	};
	const Case cases[] = {
		{"a.dat", FileVerdict::kSame, leadingDigest(kAlpha), static_cast<int64_t>(kAlpha.size()), kDigestLength},
		{"b.dat", FileVerdict::kDigestDiffers, leadingDigest(kBeta), static_cast<int64_t>(kBeta.size()), kDigestLength},
		{"c.dat", FileVerdict::kSizeDiffers, leadingDigest(kGamma), static_cast<int64_t>(kGamma.size()), kDigestLength},
		{"gone.dat", FileVerdict::kMissing, "", -1, -1},
	};
	ASSERT_EQ(std::size(cases), row.files.size());
	for (size_t i = 0; i < std::size(cases); ++i) {
		SCOPED_TRACE(cases[i].name);
		const FileComparison &file = row.files[i];
		EXPECT_EQ(cases[i].name, file.name);
		EXPECT_EQ(cases[i].verdict, file.verdict);
		EXPECT_EQ(cases[i].md5, file.md5);
		EXPECT_EQ(cases[i].size, file.size);
		EXPECT_EQ(cases[i].md5Bytes, file.md5Bytes);
	}
	EXPECT_EQ(leadingDigest("other"), row.files[1].rowMd5);
	EXPECT_EQ(999, row.files[2].rowSize);
}

// A file that is there but cannot be read counts as present, with no
// digest; the warning of it is the directory's.
TEST_F(ExplainTest, AnUnreadableFileIsThereButHasNoDigest) {
	tree.file("locked.dat", kAlpha);
	table.add(nullptr, {{"locked.dat", leadingDigest(kAlpha), -1}, {"gone.dat", "", -1}});
	TableModule module(table);
	ASSERT_EQ(0, ::chmod(tree.root().c_str(), 0755));
	ASSERT_EQ(0, ::chmod(tree.path("locked.dat").c_str(), 0));
	const int status = runUnprivileged([&] {
		const DirectoryExplanation explanation = explain({&module});
		if (expectInChild(explanation.engines.size() == 1 && explanation.engines[0].nearestRows.size() == 1, "its row is shown"))
			return 1;
		const RowExplanation &row = explanation.engines[0].nearestRows[0];
		int failures = expectInChild(row.filesPresent == 1 && row.digestsEqual == 0, "present, with no digest equal");
		failures += expectInChild(row.files[0].verdict == FileVerdict::kUnreadable, "the file could not be read");
		failures += expectInChild(row.files[0].md5.empty() && row.files[0].size == -1, "no digest, no size");
		failures += expectInChild(explanation.warnings == std::vector<std::string>{"cannot read 'locked.dat': Permission denied"},
		                          "warned of once");
		return failures;
	});
	::chmod(tree.path("locked.dat").c_str(), 0644);
	if (status == kCannotDropPrivileges)
		GTEST_SKIP() << "running as root, and the privileges of user 65534 could not be taken";
	EXPECT_EQ(0, status);
}

// Nearest first: most files present, then most digests equal, then table
// order with compiled rows before those of rows files; three at most, and
// rows naming no file here are not counted.
TEST_F(ExplainTest, NearestRowsComeFirstAndOnlyThreeAreShown) {
	const Table::File alphaRight{"a.dat", leadingDigest(kAlpha), -1};
	const Table::File alphaWrong{"a.dat", leadingDigest("wrong"), -1};
	const Table::File betaRight{"b.dat", leadingDigest(kBeta), -1};
	table.add("names nothing here", {{"gone.dat", "", -1}});
	table.add("one file, wrong", {alphaWrong});
	table.add("one file of two", {alphaRight, {"gone.dat", "", -1}});
	table.add("both right", {alphaRight, betaRight});
	table.add("both, one wrong", {alphaWrong, betaRight});
	Table extra;
	InstalledSourceGuard guard;
	RowsFileSource source;
	source.rows.push_back(&extra.add("from a rows file", {alphaRight, betaRight}));
	installExtraRowSource(&source);
	TableModule module(table);

	const DirectoryExplanation explanation = explain({&module});
	ASSERT_EQ(1u, explanation.engines.size());
	const EngineExplanation &engine = explanation.engines[0];
	EXPECT_EQ(5u, engine.rowsNamingFiles);
	ASSERT_EQ(kNearestRows, engine.nearestRows.size());
	EXPECT_EQ("both right", engine.nearestRows[0].extra);
	EXPECT_EQ(3, engine.nearestRows[0].tableIndex);
	EXPECT_EQ("from a rows file", engine.nearestRows[1].extra);
	EXPECT_TRUE(engine.nearestRows[1].isExtraRow());
	EXPECT_EQ("/rows/mine.json", engine.nearestRows[1].rowsFile);
	EXPECT_EQ("both, one wrong", engine.nearestRows[2].extra);

	// The compiled row and the rows file's name two files each: both answer.
	EXPECT_EQ(AnswerRule::kFullMatch, engine.rule);
	ASSERT_EQ(2u, engine.games.size());
	EXPECT_EQ(MatchKind::kExact, engine.games[0].matchKind);
	EXPECT_EQ(MatchKind::kRowsFile, engine.games[1].matchKind);
}

// The rule comes from what the module answered; a table module's trace is
// its fallback's alone, the matcher's word on each row being in the rows.
TEST_F(ExplainTest, TheRuleOfTheAnswerIsNamed) {
	struct Case {
		const char *name;
		bool rowRight;
		bool fallbackAnswers;
		AnswerRule rule;
	};
	const Case cases[] = {
		{"full match", true, false, AnswerRule::kFullMatch},
		{"partial match", false, false, AnswerRule::kPartialMatch},
		{"fallback", false, true, AnswerRule::kFallback},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Table rows;
		rows.add(nullptr, {{"a.dat", leadingDigest(c.rowRight ? kAlpha : "wrong"), -1}});
		TableModule module(rows);
		if (c.fallbackAnswers)
			module.fallbackRow = rows.rows();

		const DirectoryExplanation explanation = explain({&module});
		ASSERT_EQ(1u, explanation.engines.size());
		const EngineExplanation &engine = explanation.engines[0];
		EXPECT_EQ(c.rule, engine.rule);
		EXPECT_EQ(1u, engine.games.size());
		if (c.rule == AnswerRule::kFullMatch) {
			EXPECT_TRUE(engine.trace.empty());
			continue;
		}
		ASSERT_FALSE(engine.trace.empty());
		EXPECT_EQ("fallback looked for alpha.exe", engine.trace.front());
		EXPECT_TRUE(std::none_of(engine.trace.begin(), engine.trace.end(),
		                         [](const std::string &line) { return line.find("a.dat") != std::string::npos; }));
	}
}

// What a module with detection of its own traces is taken while it runs and
// never reaches standard error; the debug settings are put back. A module
// that found nothing is listed only when asked for.
TEST_F(ExplainTest, OwnDetectionIsTracedAndTheQuietOnesAreSummedUp) {
	DebugSettingsGuard settings;
	Common::setDebugLevel(-1);
	Common::disableAllDebugChannels();
	OwnModule tracing("tracing", true, true);
	OwnModule quiet("quiet", false, false);
	Table empty;
	TableModule nothingHere(empty);

	testing::internal::CaptureStderr();
	const DirectoryExplanation summed = explain({&tracing, &quiet, &nothingHere});
	const DirectoryExplanation listed = explain({&tracing, &quiet, &nothingHere}, true);
	const std::string printed = testing::internal::GetCapturedStderr();

	EXPECT_EQ(std::string(), printed);
	EXPECT_EQ(-1, Common::getDebugLevel());
	EXPECT_FALSE(Common::isDebugChannelEnabled(Common::kDebugGlobalDetection));

	ASSERT_EQ(1u, summed.engines.size());
	EXPECT_EQ(2u, summed.otherEngines);
	const EngineExplanation &own = summed.engines[0];
	EXPECT_FALSE(own.tableDriven);
	EXPECT_EQ(AnswerRule::kOwnDetection, own.rule);
	EXPECT_EQ((std::vector<std::string>{"read the header of a.dat", "no signature in b.dat"}), own.trace);

	ASSERT_EQ(3u, listed.engines.size());
	EXPECT_EQ(0u, listed.otherEngines);
	const EngineExplanation *silent = engineOf(listed, "quiet");
	ASSERT_NE(nullptr, silent);
	EXPECT_EQ(AnswerRule::kNone, silent->rule);
	EXPECT_TRUE(silent->trace.empty());
	EXPECT_TRUE(silent->tracesItsOwnDetection());
	const EngineExplanation *table = engineOf(listed, "explained");
	ASSERT_NE(nullptr, table);
	EXPECT_EQ(0u, table->rowsNamingFiles);
	EXPECT_FALSE(table->tracesItsOwnDetection());
}

// A module's fatal error ends its answer only, and lists it; a directory
// that cannot be listed says why.
TEST_F(ExplainTest, ModuleErrorsAndUnlistableDirectoriesAreReported) {
	FailingModule failing;
	OwnModule finding("finding", false, true);
	const DirectoryExplanation explanation = explain({&failing, &finding});
	EXPECT_TRUE(explanation.hasModuleErrors());
	ASSERT_EQ(2u, explanation.engines.size());
	EXPECT_TRUE(explanation.engines[0].failed);
	EXPECT_EQ("the table is broken", explanation.engines[0].error);
	EXPECT_EQ(AnswerRule::kNone, explanation.engines[0].rule);
	EXPECT_EQ(1u, explanation.engines[1].games.size());

	const DirectoryExplanation missing = explainDirectory(tree.path("no-such-directory"), {&finding}, false);
	EXPECT_TRUE(missing.unreadable);
	EXPECT_EQ("No such file or directory", missing.reason);
	EXPECT_TRUE(missing.engines.empty());
}

} // namespace
