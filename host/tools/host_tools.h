// The host's own tools: what runs instead of the plugin for --version,
// --history, --forget, --forget-all and --from-fortune.
#pragma once

#include <string>
#include <vector>

#include "host/base/exit_status.h"
#include "host/base/output.h"
#include "host/cli/host_tool.h"
#include "host/tools/history_listing.h"

namespace velmora::vatix {

// Runs the tool on its file names and gives the exit status.
ExitStatus RunHostTool(HostTool tool, const std::vector<std::u16string>& files, OutputStream& out,
                       const HostReport& report);

}  // namespace velmora::vatix
