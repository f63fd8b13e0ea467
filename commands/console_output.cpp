/*
 * Shapes the command's output by where it goes: GetConsoleWidth gives a wrap width only when
 * standard output is the console, and WantUnicodeBOM asks the host whether it writes Unicode,
 * else, on a host at least 13.4.46, expands the utf8output option and tests it for "yes".
 */
#include "commands/console_output.h"

#include <string_view>
#include <tuple>

#include "abi/host_services.h"
#include "platform/char_class.h"
#include "platform/platform.h"
#include "platform/utf.h"
#include "report/host_version.h"
#include "report/standard_output.h"

namespace velmora::vatix {

namespace {

// The first host version that has the utf8output option.
constexpr std::tuple<int, int, int> kUtf8OutputVersion{13, 4, 46};
constexpr int kOptionBufferLength = 1024;

bool IsYes(std::u16string_view text) {
  return text.size() == 3 && ToLowerAscii(text[0]) == u'y' && ToLowerAscii(text[1]) == u'e' &&
         ToLowerAscii(text[2]) == u's';
}

}  // namespace

int GetConsoleWidth() {
  if (!QueryIsConsole(StandardOutput())) return 0;
  const int width = Platform().consoleWidth();
  return width > 0 ? width : 0;
}

int WantUnicodeBOM() {
  if (QueryUnicodeOutput()) return 1;
  // Unprobed (0) and unreadable (-1) versions count as older.
  if (std::tie(HostVersion.major, HostVersion.minor, HostVersion.build) < kUtf8OutputVersion) {
    return 0;
  }
  char16_t option[kOptionBufferLength] = {};
  Copy16(option, kOptionBufferLength, u"%@option[utf8output]");
  ExpandVariables(option, 1);
  return IsYes(option) ? 1 : 0;
}

}  // namespace velmora::vatix
