#ifndef SCAN_EXPLAIN_H
#define SCAN_EXPLAIN_H

// Why a directory's copy was recognised as it was, or not at all: for each
// module asked, its answer and the rule that made it, and for a table-driven
// module the rows nearest to the directory's files, file by file.
//
// The modules are asked as a scan asks them (scanListing, in one detection
// scope), so the answer is the one a scan gives. While each module runs, the
// host's detection traces are taken from it instead of standard error; they
// say what a module with detection of its own, or a table's fallback, looked
// at. The nearest rows are then read from the same scope, so no file is
// read twice.

#include "engines/game.h"
#include "scan/modules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Scan {

// The most rows an engine's explanation shows.
inline constexpr size_t kNearestRows = 3;

// How a file a row names compares with the directory's.
enum class FileVerdict {
	kSame,          // there, with the row's digest and size (or any, where the row accepts any)
	kDigestDiffers, // there, with another digest
	kSizeDiffers,   // there, with the row's digest but another size
	kMissing,       // not in the directory
	kUnreadable     // there, but it could not be read
};

// "same", "digest-differs", "size-differs", "missing", "unreadable".
const char *fileVerdictName(FileVerdict verdict);

struct FileComparison {
	std::string name; // as the row names it
	FileVerdict verdict = FileVerdict::kMissing;
	// The row's: an empty digest or a size of -1 accepts any.
	std::string rowMd5;
	int64_t rowSize = -1;
	// The directory's file: no digest and size -1 when missing or unreadable.
	std::string md5;
	int64_t size = -1;
	// How many leading bytes `md5` covers.
	int64_t md5Bytes = -1;
};

struct RowExplanation {
	std::string gameId;
	std::string extra;
	int32_t language = 0;
	int32_t platform = 0;
	// A compiled row's position in its table, or -1 for a row of a rows file.
	int64_t tableIndex = -1;
	// The rows file of an extra row; empty when its source does not say.
	std::string rowsFile;
	int filesPresent = 0;
	// Files whose digest is the row's (a row accepting any content counts).
	int digestsEqual = 0;
	std::vector<FileComparison> files;

	bool isExtraRow() const { return tableIndex < 0; }
};

// Which rule gave a module's answer.
enum class AnswerRule {
	kFullMatch,    // rows whose files all agree, those naming the most files
	kPartialMatch, // no full match: rows whose files are there by name
	kFallback,     // no full match: the table module's fallback
	kOwnDetection, // a module without a table found it its own way
	kNone          // nothing found
};

// "full-match", "partial-match", "fallback", "own-detection", "none".
const char *answerRuleName(AnswerRule rule);
// The rule in words, for people: "full match naming the most files" ...
const char *answerRuleDescription(AnswerRule rule);

// The rule behind the records of a module, from their match kinds.
AnswerRule answerRuleOf(const DetectedGames &games, bool tableDriven);

struct EngineExplanation {
	std::string engineId;
	std::string name;
	bool tableDriven = false;
	AnswerRule rule = AnswerRule::kNone;
	DetectedGames games;
	// The module's fatal error, when its answer ended with one.
	bool failed = false;
	std::string error;
	// Rows (compiled and extra) that name at least one file of the directory,
	// and the nearest of them, nearest first: most files present, then most
	// digests equal, then table order, compiled rows before extra ones.
	size_t rowsNamingFiles = 0;
	std::vector<RowExplanation> nearestRows;
	// What its detection traced: all of it for a module with detection of
	// its own; for a table module, what its fallback traced when it was
	// tried (the rows above say the rest).
	std::vector<std::string> trace;

	// Whether a trace says what it looked for: a module with detection of
	// its own, or a table module whose answer came from its fallback.
	bool tracesItsOwnDetection() const { return !tableDriven || rule == AnswerRule::kFallback; }
};

struct DirectoryExplanation {
	std::string path; // absolute
	// The directory could not be listed, for `reason`.
	bool unreadable = false;
	std::string reason;
	// The engines worth listing, in the order of the modules given.
	std::vector<EngineExplanation> engines;
	// Modules asked but not listed: no row of theirs names a file here and
	// they found nothing.
	size_t otherEngines = 0;
	// Warnings and log messages raised while the directory was examined.
	std::vector<std::string> warnings;

	bool hasModuleErrors() const;
};

// Explains `path` for `modules`. An engine is listed when a row of its names
// a file of the directory, when it found something or failed, and, with
// `listEveryModule`, always.
DirectoryExplanation explainDirectory(const std::string &path, const ModuleList &modules, bool listEveryModule);

} // namespace Scan

#endif
