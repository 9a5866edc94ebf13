#ifndef TEST_PLUGIN_FAULT_MODULE_H
#define TEST_PLUGIN_FAULT_MODULE_H

// The fault module of the tests' plugin: a detection module that finds no
// game and misbehaves in a directory holding one of its marker files, as a
// broken engine module would, so that tests can see how a scan takes it.
//
// The tests' plugin is the detection plugin built once more with this module
// listed after the engines' modules (detection-with-faults.cpp), so it is
// always the last one asked. It is built beside the real plugin and never
// installed.

namespace FaultModule {

inline constexpr char kEngineId[] = "fault";

// A directory holding a file of this name makes the module kill its own
// process with SIGKILL,
inline constexpr char kCrashMarker[] = "tarvex-test-crash";
// wait for a signal that never comes,
inline constexpr char kHangMarker[] = "tarvex-test-hang";
// or raise the host's fatal error with kErrorText.
inline constexpr char kErrorMarker[] = "tarvex-test-error";
inline constexpr char kErrorText[] = "the fault module fails here as it was told";

} // namespace FaultModule

#endif
