/*
 * Keeps one observer for the whole process; setting another replaces it.
 */
#include "common/fs-observer.h"

namespace Common {

namespace {
FSObserver *g_observer = nullptr;
}

void setFSObserver(FSObserver *observer) {
	g_observer = observer;
}

FSObserver *fsObserver() {
	return g_observer;
}

} // namespace Common
