// The host's own tools: what runs instead of the plugin for --version,
// --history, --forget, --forget-all and --from-fortune.
#pragma once

#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/history_listing.h"
#include "host/output.h"

namespace velmora::vatix {

// Runs the tool on its file names and gives the exit status.
int RunHostTool(HostTool tool, const std::vector<std::u16string>& files, OutputStream& out,
                const HostReport& report);

}  // namespace velmora::vatix
