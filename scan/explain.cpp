#include "scan/explain.h"

#include "common/detection-scope.h"
#include "common/file-digests.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"
#include "engines/row-source.h"
#include "scan/scan.h"

#include <algorithm>
#include <utility>

namespace Scan {

const char *fileVerdictName(FileVerdict verdict) {
	switch (verdict) {
	case FileVerdict::kSame:
		return "same";
	case FileVerdict::kDigestDiffers:
		return "digest-differs";
	case FileVerdict::kSizeDiffers:
		return "size-differs";
	case FileVerdict::kMissing:
		return "missing";
	case FileVerdict::kUnreadable:
		return "unreadable";
	}
	return "";
}

const char *answerRuleName(AnswerRule rule) {
	switch (rule) {
	case AnswerRule::kFullMatch:
		return "full-match";
	case AnswerRule::kPartialMatch:
		return "partial-match";
	case AnswerRule::kFallback:
		return "fallback";
	case AnswerRule::kOwnDetection:
		return "own-detection";
	case AnswerRule::kNone:
		return "none";
	}
	return "";
}

const char *answerRuleDescription(AnswerRule rule) {
	switch (rule) {
	case AnswerRule::kFullMatch:
		return "full match naming the most files";
	case AnswerRule::kPartialMatch:
		return "partial match (no full match: a row's files are all here, but a digest or size differs)";
	case AnswerRule::kFallback:
		return "fallback (no full match: the engine's fallback detection recognised it)";
	case AnswerRule::kOwnDetection:
		return "its own detection";
	case AnswerRule::kNone:
		return "none";
	}
	return "";
}

// The table matcher answers with full matches, else its fallback's one
// record, else the partial matches; the kinds of the records say which.
AnswerRule answerRuleOf(const DetectedGames &games, bool tableDriven) {
	if (games.empty())
		return AnswerRule::kNone;
	if (!tableDriven)
		return AnswerRule::kOwnDetection;
	bool partial = false;
	for (const DetectedGame &game : games) {
		if (game.matchKind == MatchKind::kExact || game.matchKind == MatchKind::kRowsFile)
			return AnswerRule::kFullMatch;
		partial = partial || game.matchKind == MatchKind::kUnknownVariant;
	}
	return partial ? AnswerRule::kPartialMatch : AnswerRule::kFallback;
}

bool DirectoryExplanation::hasModuleErrors() const {
	return std::any_of(engines.begin(), engines.end(), [](const EngineExplanation &engine) { return engine.failed; });
}

namespace {

// The module traces of detection are given at levels 0 to 2.
const int kTraceLevel = 2;

// Takes the host's debug output while it lives, as lines for the module
// being asked, with the detection channel enabled; puts the debug level,
// the channels and standard error back as they were.
class TraceCapture {
public:
	TraceCapture() : _level(Common::getDebugLevel()), _channels(Common::enabledDebugChannels()) {
		Common::setDebugLevel(std::max(_level, kTraceLevel));
		Common::enableDebugChannels(Common::kDebugGlobalDetection);
		Common::setDebugObserver([this](const Common::String &text, bool endsLine) { take(text.std(), endsLine); });
	}
	~TraceCapture() {
		Common::setDebugObserver(nullptr);
		Common::disableAllDebugChannels();
		Common::enableDebugChannels(_channels);
		Common::setDebugLevel(_level);
	}
	TraceCapture(const TraceCapture &) = delete;
	TraceCapture &operator=(const TraceCapture &) = delete;

	// The lines of one module's call.
	std::vector<std::string> takeLines() {
		if (!_pending.empty())
			addLines(std::exchange(_pending, std::string()));
		return std::exchange(_lines, std::vector<std::string>());
	}

private:
	void take(const std::string &text, bool endsLine) {
		_pending += text;
		if (endsLine)
			addLines(std::exchange(_pending, std::string()));
	}

	// Some traces end in a line break of their own, or hold several lines.
	void addLines(const std::string &text) {
		size_t start = 0;
		while (start < text.size()) {
			size_t end = text.find('\n', start);
			if (end == std::string::npos)
				end = text.size();
			if (end > start)
				_lines.push_back(text.substr(start, end - start));
			start = end + 1;
		}
	}

	int _level;
	uint32_t _channels;
	std::string _pending;
	std::vector<std::string> _lines;
};

// What a table module's trace holds of its fallback: the lines after the
// matcher says it turns to the fallback; all of them when the module runs
// its fallback without that word (it overrides detectGames) and answered
// with it.
std::vector<std::string> fallbackTrace(const EngineExplanation &engine, const std::vector<std::string> &lines) {
	const std::string turn = engine.engineId + ": no full match, trying the fallback";
	const auto at = std::find(lines.begin(), lines.end(), turn);
	if (at != lines.end())
		return std::vector<std::string>(at + 1, lines.end());
	return engine.rule == AnswerRule::kFallback ? lines : std::vector<std::string>();
}

FileComparison compareFile(const AdvancedMetaEngineDetection &matcher, const FileNodeMap &files,
                           const ADGameDescription &row, const ADFileEntry &entry) {
	FileComparison file;
	file.name = entry.fileName;
	file.rowMd5 = entry.md5 ? entry.md5 : "";
	file.rowSize = entry.fileSize;
	if (!findMappedFile(files, entry.fileName))
		return file;
	FileProperties props;
	if (!matcher.getFileProperties(files, row, Common::String(entry.fileName), props)) {
		file.verdict = FileVerdict::kUnreadable;
		return file;
	}
	file.md5 = props.md5.std();
	file.size = props.size;
	file.md5Bytes = props.md5Bytes;
	// Decided as the matcher decides: the digest first, then the size.
	if (entry.md5 && !props.md5.equalsIgnoreCase(entry.md5))
		file.verdict = FileVerdict::kDigestDiffers;
	else if (entry.fileSize != -1 && entry.fileSize != props.size)
		file.verdict = FileVerdict::kSizeDiffers;
	else
		file.verdict = FileVerdict::kSame;
	return file;
}

bool namesAFileHere(const ADGameDescription &row, const FileNodeMap &files) {
	for (int i = 0, count = rowFileCount(row); i < count; ++i) {
		if (findMappedFile(files, row.files[i].fileName))
			return true;
	}
	return false;
}

RowExplanation explainRow(const AdvancedMetaEngineDetection &matcher, const FileNodeMap &files,
                          const ADGameDescription &row) {
	RowExplanation explained;
	explained.gameId = row.gameId;
	explained.extra = row.extra ? row.extra : "";
	explained.language = row.language;
	explained.platform = row.platform;
	for (int i = 0, count = rowFileCount(row); i < count; ++i) {
		FileComparison file = compareFile(matcher, files, row, row.files[i]);
		if (file.verdict != FileVerdict::kMissing)
			++explained.filesPresent;
		if (file.verdict == FileVerdict::kSame || file.verdict == FileVerdict::kSizeDiffers)
			++explained.digestsEqual;
		explained.files.push_back(std::move(file));
	}
	return explained;
}

// The rows of the module's table, then its extra rows, that name a file of
// the directory, nearest first.
void explainRows(const AdvancedMetaEngineDetection &matcher, const Common::FSList &listing, EngineExplanation &engine) {
	FileNodeMap own;
	const FileNodeMap &files = matcher.fileMapOf(listing, own);
	std::vector<RowExplanation> rows;
	int64_t index = 0;
	for (const ADGameDescription *row = matcher.firstRow(); row; row = matcher.nextRow(row), ++index) {
		if (!namesAFileHere(*row, files))
			continue;
		rows.push_back(explainRow(matcher, files, *row));
		rows.back().tableIndex = index;
	}
	for (const ADGameDescription *row : extraRowsOf(matcher.getEngineId())) {
		if (!namesAFileHere(*row, files))
			continue;
		rows.push_back(explainRow(matcher, files, *row));
		const char *origin = extraRowOrigin(row);
		rows.back().rowsFile = origin ? origin : "";
	}
	// Stable: on a tie, table order, and compiled rows before extra ones.
	std::stable_sort(rows.begin(), rows.end(), [](const RowExplanation &a, const RowExplanation &b) {
		if (a.filesPresent != b.filesPresent)
			return a.filesPresent > b.filesPresent;
		return a.digestsEqual > b.digestsEqual;
	});
	engine.rowsNamingFiles = rows.size();
	if (rows.size() > kNearestRows)
		rows.resize(kNearestRows);
	engine.nearestRows = std::move(rows);
}

const char *orEmpty(const char *text) {
	return text ? text : "";
}

// A module's call, as the scan makes it, with its trace taken.
EngineExplanation askModule(const std::string &path, const Common::FSList &listing, const MetaEngineDetection &module,
                            std::vector<std::string> &warnings) {
	EngineExplanation engine;
	engine.engineId = orEmpty(module.getEngineId());
	engine.name = orEmpty(module.getName());
	const auto *matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(&module);
	engine.tableDriven = matcher != nullptr;

	std::vector<std::string> lines;
	DirectoryReport report;
	{
		TraceCapture capture;
		report = scanListing(path, listing, ModuleList{&module});
		lines = capture.takeLines();
	}
	engine.games = std::move(report.games);
	warnings.insert(warnings.end(), report.warnings.begin(), report.warnings.end());
	if (!report.errors.empty()) {
		engine.failed = true;
		engine.error = report.errors.front().message;
	}
	engine.rule = answerRuleOf(engine.games, engine.tableDriven);
	engine.trace = engine.tableDriven ? fallbackTrace(engine, lines) : std::move(lines);
	return engine;
}

bool worthListing(const EngineExplanation &engine) {
	return engine.rowsNamingFiles > 0 || !engine.games.empty() || engine.failed;
}

// Warnings raised outside a module's call (a file only the rows walk read).
class WarningsKept {
public:
	explicit WarningsKept(std::vector<std::string> &warnings) {
		Common::setLogObserver([&warnings](Common::LogKind kind, const Common::String &text) {
			if (kind != Common::LogKind::kDebug)
				warnings.push_back(text.std());
		});
	}
	~WarningsKept() { Common::setLogObserver(nullptr); }
	WarningsKept(const WarningsKept &) = delete;
	WarningsKept &operator=(const WarningsKept &) = delete;
};

} // namespace

DirectoryExplanation explainDirectory(const std::string &path, const ModuleList &modules, bool listEveryModule) {
	DirectoryExplanation explanation;
	explanation.path = scanLocation(path);
	// One directory's detection, as the scan opens it: its listing, every
	// module's reads, and the rows walked afterwards.
	Common::DetectionScope scope;
	scope.digests().watchLengths(matcherDigestLengths(modules));
	Common::FSList listing;
	if (!listDirectory(explanation.path, listing)) {
		explanation.unreadable = true;
		explanation.reason = unlistableReason(explanation.path);
		return explanation;
	}
	for (const MetaEngineDetection *module : modules) {
		EngineExplanation engine = askModule(explanation.path, listing, *module, explanation.warnings);
		if (const auto *matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(module)) {
			WarningsKept kept(explanation.warnings);
			explainRows(*matcher, listing, engine);
		}
		if (listEveryModule || worthListing(engine))
			explanation.engines.push_back(std::move(engine));
		else
			++explanation.otherEngines;
	}
	return explanation;
}

} // namespace Scan
