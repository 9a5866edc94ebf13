#ifndef SCAN_ROWS_H
#define SCAN_ROWS_H

// Rows files: JSON documents of description-table rows that users add
// (docs/ROWS.md), {"engine": ID, "rows": [ROW, ...]}. The reader takes a
// file as untrusted input: it opens only regular files of bounded size,
// refuses deep nesting, unknown keys and values of the wrong type, turns
// the texts into the host's codes (language and platform codes, flag
// names, GUI-option words) and leaves the rest of the checks to the host's
// registry (engines/user-rows.h). A file is taken whole or not at all.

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

// Parses the text of a rows file; false with what is wrong ("rows[2]:
// files[0]: ...") in `problem`.
bool parseRowsDocument(const std::string &text, RowsDocument &document, std::string &problem);

// The rows-file form of a document, as parseRowsDocument reads it back.
nlohmann::ordered_json rowsDocumentToJson(const RowsDocument &document);

// $XDG_DATA_HOME/tarvex/rows, or ~/.local/share/tarvex/rows; "" when
// neither variable gives an absolute path.
std::string userRowsDirectory();

// Reads a rows file: a regular file of at most 8 MiB; false
// with the reason in `problem`.
bool readRowsFile(const std::string &path, std::string &text, std::string &problem);

// The files to read: the *.json files of the user's rows directory in name
// order when `readUserDirectory` (hidden files and non-regular entries are
// skipped), then each of `named`, each file once.
std::vector<std::string> rowsFilesFor(const std::vector<std::string> &named, bool readUserDirectory);

// Reads, checks and registers the rows of each file with the module of its
// engine. Returns one message per refused file: "rows file 'PATH' refused:
// PROBLEM"; the other files' rows are registered. A file whose text is in
// `alreadyRead` (by its name as given) is not read again.
std::vector<std::string> registerRowsFiles(const std::vector<std::string> &files, const PluginList &plugins,
                                           const std::map<std::string, std::string> &alreadyRead = {});

} // namespace Scan

#endif
