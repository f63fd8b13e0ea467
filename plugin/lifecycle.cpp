/*
 * Starts and stops the plugin: on load it may print a version line, then seeds the random choice
 * and asks for the host's version.
 */
#include "plugin/lifecycle.h"

#include "engine/random_choice.h"
#include "platform/utf.h"
#include "plugin/abi/host_services.h"
#include "plugin/core/host_version.h"
#include "plugin/abi/limits.h"
#include "plugin/abi/version.h"

namespace velmora::vatix {

int InitializePlugin() {
  char16_t buffer[MAX_ARG_LEN] = {};
  Copy16(buffer, MAX_ARG_LEN, u"%[_transient]%[_pipe]%[noloadmsg]");
  // The buffer is expanded in place, so the comparison sees the three values run together, and any
  // text from noloadmsg spoils the "00" match.
  ExpandVariables(buffer, 1);
  // Only an interactive shell that writes to no pipe, without noloadmsg.
  if (std::u16string_view(buffer) == u"00") {
    Printf(u"%s v%d.%d.%d loaded.\r\n", u"Vatix", VATIX_VERSION_MAJOR, VATIX_VERSION_MINOR,
           VATIX_VERSION_BUILD);
  }
  SeedRandom();
  GetHostVersion();
  return 0;
}

int ShutdownPlugin() { return 0; }

}  // namespace velmora::vatix
