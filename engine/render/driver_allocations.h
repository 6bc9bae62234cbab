#pragma once
// While one of these is alive, LeakSanitizer ignores new allocations. The GL driver keeps a
// few blocks in its own globals for as long as it is loaded and drops them unfreed when SDL
// unloads it at the end; those are the driver's, not leaks of ours. Wrap calls into GL
// (context creation, shader builds, draws, teardown) in one. Nothing in other builds.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
using DriverAllocations = __lsan::ScopedDisabler;
#else
struct DriverAllocations {
  DriverAllocations() {}  // user-provided, so a local of this type is not "unused"
};
#endif

}  // namespace engine
