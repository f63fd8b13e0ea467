// --from-fortune: fortune's collections written out as sayings files.
#pragma once

#include <string>
#include <vector>

#include "host/base/exit_status.h"
#include "host/base/output.h"

namespace velmora::vatix {

// Writes the sayings of every collection named: a file, a folder of them,
// or "-" for standard input. One that cannot be read is reported and the
// others still run. Gives the exit status.
ExitStatus ConvertFortunes(const std::vector<std::u16string>& names, OutputStream& out,
                           const HostReport& report);

}  // namespace velmora::vatix
