#ifndef TEST_COMMON_UNPRIVILEGED_H
#define TEST_COMMON_UNPRIVILEGED_H

// Runs a check where file permissions bind: in a child process that, when
// the suite runs as root, first becomes the unprivileged user 65534 (root
// reads and searches everything, so such checks would prove nothing). The
// scratch tree of the check must be open to that user.

#include <cstdio>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Returned when the child could not drop root's privileges.
const int kCannotDropPrivileges = 77;

// The check's result (0 when it passed; it says on stderr what failed),
// kCannotDropPrivileges, or -1 when no child could be started.
inline int runUnprivileged(const std::function<int()> &check) {
	std::fflush(nullptr);
	const pid_t child = ::fork();
	if (child < 0)
		return -1;
	if (child == 0) {
		if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
			::_exit(kCannotDropPrivileges);
		const int failures = check();
		std::fflush(nullptr);
		::_exit(failures > 0 ? 1 : 0);
	}
	int status = 0;
	if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

// One check inside the child: counts a failure and says what it was.
inline int expectInChild(bool passed, const char *what) {
	if (!passed)
		std::fprintf(stderr, "failed in the unprivileged child: %s\n", what);
	return passed ? 0 : 1;
}

#endif
