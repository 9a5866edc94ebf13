// The plugin's registry once more, with the fault module listed after the
// engines' modules: the one list of engines stays in engine-list.h, and only
// this build of the plugin has the extra entry.
#define DETECTION_EXTRA_MODULES(X) X(FAULT)
#include "base/detection/detection.cpp"
