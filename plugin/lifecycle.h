// Starting and stopping the plugin.
#pragma once

namespace velmora::vatix {

// Writes the load message in an interactive shell, seeds the fallback random
// generator and probes the host's version. Returns 0.
int InitializePlugin();
// Nothing is held between calls, so nothing is released. Returns 0.
int ShutdownPlugin();

}  // namespace velmora::vatix
