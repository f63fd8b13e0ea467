/*
 * Looks up the platform's standard output handle on each call.
 */
#include "report/standard_output.h"

#include "platform/platform.h"

namespace velmora::vatix {

void* StandardOutput() { return Platform().stdHandle(StdStream::kOutput); }

}  // namespace velmora::vatix
