// Help on the plugin's names, for the host's HELP and usage requests.
#pragma once

namespace velmora::vatix {

inline constexpr int kUsageBufferLength = 1024;

// Shows the help text of one of the plugin's names in a message box and
// returns 1; 0, showing nothing, for any other name. Letter case is ignored.
int Help(const char16_t* name);
// Copies the command's usage text into the host's 1024-character buffer and
// returns 1 for "vatix"; 0, leaving the buffer alone, for any other name.
int Usage(const char16_t* name, char16_t* buffer);

}  // namespace velmora::vatix
