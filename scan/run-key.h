#ifndef SCAN_RUN_KEY_H
#define SCAN_RUN_KEY_H

// What a directory's result depends on besides the files it looked at, as
// one text: a result kept under one run key is never used under another.
//
// It names, one item per line: the version of the kept results' form; the
// code that made them (the build id of every object loaded in the process,
// the detection plugin among them, or, for one without, its file's size,
// time and inode); the engines asked, in order; the settings detection
// reads (the active target and the values of its domain and of the
// application's); every rows file read, with the digest of its text; and
// the archive options.

#include "scan/modules.h"

#include <string>
#include <utility>
#include <vector>

namespace Scan {

// The form of kept results: raised whenever what a kept result holds, or
// how a scan reads it back, changes.
const int kKeptResultVersion = 1;

// The build ids of the objects loaded in this process, in hexadecimal,
// sorted ("file:SIZE:MTIME:INODE" for an object without one): computed once
// per process, since no object is loaded during a scan.
const std::vector<std::string> &loadedCodeIdentity();

// A rows file registered by registerRowsFiles, by its name as given, with
// the MD5 of its text ("" when it could not be read).
struct RowsFileRead {
	std::string path;
	std::string md5;
};
void noteRowsFileRead(const std::string &path, const std::string &text, bool read);
const std::vector<RowsFileRead> &rowsFilesRead();

// The run key of a scan asking `modules` with this process's settings.
std::string runKey(const ModuleList &modules);

} // namespace Scan

#endif
