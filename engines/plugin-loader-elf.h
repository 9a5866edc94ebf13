#ifndef ENGINES_PLUGIN_LOADER_ELF_H
#define ENGINES_PLUGIN_LOADER_ELF_H

// The file check the plugin loader makes before handing a file to dlopen.
//
// A shared object is an ELF file: a header naming its class (32- or 64-bit),
// byte order, type and machine, and a table of program headers, of which the
// loadable segments (PT_LOAD) are mapped into memory and the dynamic segment
// (PT_DYNAMIC) is read by the dynamic linker. The system's loader maps a
// segment even when the file ends before it, and touching the missing pages
// then kills the process (SIGBUS), so a truncated copy of a plugin must never
// reach it.
//
// checkElfSharedObject reads only the ELF header and the program headers,
// each with a bounded read, every offset and count checked against the file
// size before use. It accepts a shared object of this host's class, byte
// order and machine whose loadable segments all lie inside the file and whose
// dynamic segment lies inside one of them; anything else is refused with a
// short reason. It opens nothing but a regular file.

#include "common/str.h"

bool checkElfSharedObject(const Common::String &path, Common::String &reason);

#endif
