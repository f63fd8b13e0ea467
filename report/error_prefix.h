// How the plugin reports an error: a prefix, then the message on standard
// error through the host.
#pragma once

#include "abi/host_services.h"

namespace velmora::vatix {

// Writes "Vatix plugin: " to standard error and, inside a batch file, the
// batch file's name and line. The caller then writes its own message.
int ShowErrorPrefix();

// The standard error handle the host's Qprintf takes.
void* StdErr();

// Writes the prefix, then format (ending in "\r\n") with args through the
// host's Qprintf to standard error.
template <typename... Args>
void ReportError(const char16_t* format, Args... args) {
  ShowErrorPrefix();
  Qprintf(StdErr(), format, args...);
}

}  // namespace velmora::vatix
