// What the processor offers beyond the instructions every x86-64 runs.
#pragma once

namespace velmora::vatix {

// Whether the processor, and the system (which must save the wider
// registers), run AVX2 instructions.
bool ProcessorRunsAvx2();

}  // namespace velmora::vatix
