/*
 * Tells at run time, through compiler builtins, whether this processor runs AVX2 instructions.
 */
#include "platform/processor.h"

namespace velmora::vatix {

bool ProcessorRunsAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

}  // namespace velmora::vatix
