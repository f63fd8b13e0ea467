#include "platform/processor.h"

#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
// The header is written for C, whose _Bool clang does not know in C++.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#endif

namespace velmora::vatix {

// The C library has asked the processor already, as it starts: asking it
// again is an exit to the hypervisor for each question on a virtual machine,
// and the compiler's own test asks them all in every program and library
// that uses it, as each is loaded.
bool ProcessorRunsAvx2() {
#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
  return CPU_FEATURE_ACTIVE(AVX2);
#elif defined(__x86_64__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

}  // namespace velmora::vatix
