/*
 * Implements the entry points the host calls to learn about the plugin, start and stop it, and get
 * help. GetPluginInfo fills one static record. InitializePlugin has the host expand three
 * variables to decide on a load message, then seeds the random choice and probes the host's
 * version. Help and Usage match names without letter case and copy fixed texts.
 */
#include "plugin/plugin_interface.h"

#include <string_view>

#include "abi/host_services.h"
#include "abi/limits.h"
#include "abi/version.h"
#include "engine/random_choice.h"
#include "platform/char_class.h"
#include "platform/platform.h"
#include "platform/utf.h"
#include "report/help_texts.h"
#include "report/host_version.h"

namespace velmora::vatix {

namespace {
// Static, so the pointer handed out stays valid after the call, and every call refills the same
// fields.
PluginInfo record;
}  // namespace

PluginInfo* GetPluginInfo() {
  // The u"" prefix joins with the macro's literal to make UTF-16 text, so VATIX_NAME must expand
  // to a string literal.
  record.name = u"" VATIX_NAME;
  record.author = u"" VATIX_AUTHOR;
  record.email = u"" VATIX_EMAIL;
  record.webPage = u"" VATIX_WEB_PAGE;
  record.description = u"Vatix cookie plugin";
  record.implements = u"vatix,@vatix,_lastvline,_lastvatix";
  record.major = VATIX_VERSION_MAJOR;
  record.minor = VATIX_VERSION_MINOR;
  record.build = VATIX_VERSION_BUILD;
  return &record;
}

int InitializePlugin() {
  char16_t buffer[MAX_ARG_LEN];  // filled and ended by each step, so not cleared
  Copy16(buffer, MAX_ARG_LEN, u"%[_transient]%[_pipe]%[noloadmsg]");
  ExpandVariables(buffer, 1);
  // Only an interactive shell that writes to no pipe, without noloadmsg.
  if (std::u16string_view(buffer) == u"00") {
    Printf(u"%s v%d.%d.%d loaded.\r\n", u"" VATIX_NAME, VATIX_VERSION_MAJOR, VATIX_VERSION_MINOR,
           VATIX_VERSION_BUILD);
  }
  SeedRandom();
  GetHostVersion();
  return 0;
}

int ShutdownPlugin() { return 0; }

int Help(const char16_t* name) {
  if (!name) return 0;
  char16_t text[MAX_ARG_LEN] = {};
  // Matching ignores letter case, so "VATIX" and "Vatix" show the same text.
  if (EqualIgnoringCase(name, u"vatix")) {
    // Joined in the buffer itself: nothing here may throw towards the host.
    Copy16(text, MAX_ARG_LEN, CommandIntroText);
    const size_t introLength = Length16(text);
    // With a 300-character intro, the usage text is copied to text + 300, with 8192 - 300 = 7892
    // characters of room.
    Copy16(text + introLength, MAX_ARG_LEN - introLength, CommandUsageText);
  } else if (EqualIgnoringCase(name, u"@vatix")) {
    Copy16(text, MAX_ARG_LEN, FunctionHelpText);
  } else if (EqualIgnoringCase(name, u"_lastvline")) {
    Copy16(text, MAX_ARG_LEN, LastVLineHelpText);
  } else if (EqualIgnoringCase(name, u"_lastvatix")) {
    Copy16(text, MAX_ARG_LEN, LastVatixHelpText);
  } else {
    return 0;
  }
  Platform().showMessage(text, u"Vatix Plugin Help");
  return 1;
}

int Usage(const char16_t* name, char16_t* buffer) {
  // Only the command has a usage line, so the function and the two variables return 0.
  if (!name || !buffer || !EqualIgnoringCase(name, u"vatix")) return 0;
  // The bound is the host buffer's own length, not MAX_ARG_LEN.
  Copy16(buffer, kUsageBufferLength, CommandUsageText);
  return 1;
}

}  // namespace velmora::vatix
