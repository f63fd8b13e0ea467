// Where the command writes its line.
#pragma once

namespace velmora::vatix {

// The standard output handle the host's QPutc and QueryIsConsole take.
void* StandardOutput();

}  // namespace velmora::vatix
