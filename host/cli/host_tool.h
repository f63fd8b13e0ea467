// Which of the program's own tools the command line asks for.
#pragma once

namespace velmora::vatix {

// The host's own tools, which run without the plugin.
enum class HostTool { kNone, kVersion, kHistory, kForget, kForgetAll, kFromFortune };

}  // namespace velmora::vatix
