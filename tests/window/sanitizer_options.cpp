// The OpenGL driver and SDL keep allocations until the process ends, from libraries unloaded
// before the leak checker runs (so no suppression can name them): the window tests run without
// it. The address and undefined-behaviour checks stay on.
extern "C" {
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the sanitizer's hook
const char* __asan_default_options() {
  return "detect_leaks=0";
}
}
