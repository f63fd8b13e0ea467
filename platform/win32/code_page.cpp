/*
 * Gives the system's ANSI code page number, as GetACP reports it.
 */
#include <windows.h>

#include "platform/os.h"

namespace velmora::vatix::os {

uint32_t AnsiCodePage() { return GetACP(); }

}  // namespace velmora::vatix::os
