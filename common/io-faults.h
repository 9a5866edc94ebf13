#ifndef COMMON_IO_FAULTS_H
#define COMMON_IO_FAULTS_H

// A hook for tests that make the file layer's system calls fail: before
// each attempt of a call made through common/io-calls.h the installed
// injector says whether the call goes ahead, fails with an errno value
// (EIO, EACCES, ENOMEM, or EINTR, which the wrappers retry as they would the
// kernel's), or, for the reads, is asked for fewer bytes than its caller
// wants. Nothing installs an injector but a test that calls
// setIoFaultInjector; without one every call goes to the kernel as it comes.

#include "common/api.h"

#include <cstdint>

namespace Common::Io {

// The calls an injector is asked about. kRead covers read and pread, kStat
// fstatat and fstat.
enum class IoCall : uint8_t { kOpen, kRead, kStat, kReadDirectory, kClose };

struct IoFault {
	enum Kind : uint8_t {
		kNone,      // the call is made as asked
		kError,     // the call is not made: -1 with `error` in errno
		kShortCount // a read asks the kernel for fewer bytes; other calls are made as asked
	} kind = kNone;
	int error = 0;
};

class IoFaultInjector {
public:
	// Asked before every attempt, on the thread making the call.
	virtual IoFault before(IoCall call) = 0;

protected:
	~IoFaultInjector() = default;
};

// Installs `injector` for every thread of the process; null removes it. The
// caller keeps the injector alive while it is installed, and installs or
// removes it only while no other thread makes file calls.
TARVEX_API void setIoFaultInjector(IoFaultInjector *injector);

} // namespace Common::Io

#endif
