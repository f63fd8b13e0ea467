// The version of the host the plugin runs in.
#pragma once

namespace velmora::vatix {

// Major, minor and build; 0 until probed, -1 in all three when the host's
// answer is not a plausible version.
struct HostVersionNumbers {
  int major = 0;
  int minor = 0;
  int build = 0;
};

extern HostVersionNumbers HostVersion;

// Reads %_4ver and %_build into HostVersion. Returns 0 for a valid version,
// -1 after setting all three numbers to -1.
int GetHostVersion();

}  // namespace velmora::vatix
