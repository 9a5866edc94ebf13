#ifndef SCAN_ROWS_H
#define SCAN_ROWS_H

// Rows files: JSON documents of description-table rows that users add
// (docs/ROWS.md), {"engine": ID, "rows": [ROW, ...]} or a list of such
// objects. The reader takes a file as untrusted input: it opens only
// regular files of bounded size, refuses deep nesting, unknown keys and
// values of the wrong type (an engine word must be a whole number that fits
// 64 bits, a file type 0 to 65535), turns the texts into the host's codes
// (language and platform codes, flag names, GUI-option words) and leaves the
// rest of the checks, such as how many engine words an engine takes, to the
// host's registry (engines/user-rows.h). A file is taken whole or not at all.

#include "engines/plugins.h"
#include "engines/user-rows.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace Scan {

struct RowsDocument {
	std::string engineId;
	std::vector<UserRow> rows;
};

// Parses the text of one {"engine", "rows"} object; false with what is
// wrong ("rows[2]: files[0]: ...") in `problem`.
bool parseRowsDocument(const std::string &text, RowsDocument &document, std::string &problem);

// Parses the text of a rows file, one object or a list of them (an empty
// list holds no rows); false with what is wrong in `problem`, led by the
// object's place when in a list ("[1]: rows[0]: ..."). `listed` (when
// given) says which form the file has.
bool parseRowsFile(const std::string &text, std::vector<RowsDocument> &documents, std::string &problem,
                   bool *listed = nullptr);

// The rows-file form of a document, as parseRowsDocument reads it back:
// "engineWords" for rows that carry words (those of engines with fields of
// their own), "fileType" for files whose type is not 0.
nlohmann::ordered_json rowsDocumentToJson(const RowsDocument &document);
// A rows file of documents: the one object when there is one, else a list
// (empty for none).
nlohmann::ordered_json rowsFileToJson(const std::vector<RowsDocument> &documents);

// $XDG_DATA_HOME/tarvex/rows, or ~/.local/share/tarvex/rows; "" when
// neither variable gives an absolute path.
std::string userRowsDirectory();

// The tarvex/rows directory of each of the system's data directories
// ($XDG_DATA_DIRS), in that variable's order.
std::vector<std::string> systemRowsDirectories();

// Reads a rows file: a regular file of at most 8 MiB; false
// with the reason in `problem`.
bool readRowsFile(const std::string &path, std::string &text, std::string &problem);

// The files to read: when `readRowsDirectories`, the *.json files of each
// system rows directory and then of the user's, each directory's in name
// order (hidden files and non-regular entries are skipped); then each of
// `named`; each file once.
std::vector<std::string> rowsFilesFor(const std::vector<std::string> &named, bool readRowsDirectories);

// Saves the text of a rows file as a new file of `directory` (made, with
// mode 0700, when missing): report-YYYYMMDD-HHMMSS-N.json, N the first
// number no file has, written to a temporary file there, flushed to disk
// and then linked to its name, so that no file is ever overwritten and
// none is seen half written. The path in `saved`, or false with the reason
// in `problem`.
bool saveRowsFile(const std::string &directory, const std::string &text, std::string &saved, std::string &problem);

// Reads, checks and registers the rows of each file with the module of its
// engine. Returns one message per refused file: "rows file 'PATH' refused:
// PROBLEM"; the other files' rows are registered. Every object of a file is
// checked before any of its rows is registered. A file whose text is in
// `alreadyRead` (by its name as given) is not read again.
std::vector<std::string> registerRowsFiles(const std::vector<std::string> &files, const PluginList &plugins,
                                           const std::map<std::string, std::string> &alreadyRead = {});

} // namespace Scan

#endif
