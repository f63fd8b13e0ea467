// Error messages of the features: the plugin's prefix, then the message on
// standard error.
#pragma once

#include "plugin/core/error_prefix.h"
#include "plugin/abi/host_services.h"

namespace velmora::vatix {

template <typename... Args>
void ReportError(const char16_t* format, Args... args) {
  ShowErrorPrefix();
  Qprintf(StdErr(), format, args...);
}

}  // namespace velmora::vatix
