// The plugin interface: what the host calls to learn what the plugin is, to
// start and stop it, and to ask for help on its names.
#pragma once

#include "abi/plugin_info.h"

namespace velmora::vatix {

// Fills the record and returns its address, the same on every call.
PluginInfo* GetPluginInfo();

// Writes the load message in an interactive shell, seeds the fallback random
// generator and probes the host's version. Returns 0.
int InitializePlugin();
// Nothing is held between calls, so nothing is released. Returns 0.
int ShutdownPlugin();

// Shows the help text of one of the plugin's names in a message box and
// returns 1; 0, showing nothing, for any other name. Letter case is ignored.
int Help(const char16_t* name);
// Copies the command's usage text into the host's buffer of
// kUsageBufferLength characters and returns 1 for "vatix"; 0, leaving the
// buffer alone, for any other name.
int Usage(const char16_t* name, char16_t* buffer);

}  // namespace velmora::vatix
