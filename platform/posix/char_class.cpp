#include "platform/char_class.h"

#include <locale.h>
#include <wctype.h>

namespace velmora::vatix {

namespace {

// One C.UTF-8 locale object for the life of the process; the _l functions
// leave the program's own locale alone.
locale_t Utf8Locale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(0));
    return made ? made : newlocale(LC_ALL_MASK, "C", locale_t(0));
  }();
  return locale;
}

}  // namespace

bool IsSpace(char16_t c) { return c == 0xA0 || iswspace_l(c, Utf8Locale()); }
bool IsAlpha(char16_t c) { return iswalpha_l(c, Utf8Locale()); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsXDigit(char16_t c) { return iswxdigit_l(c, Utf8Locale()); }
bool IsAlnum(char16_t c) { return iswalnum_l(c, Utf8Locale()); }
// The no-break space is white space here, so it cannot be graphic too.
bool IsGraph(char16_t c) { return c != 0xA0 && iswgraph_l(c, Utf8Locale()); }

}  // namespace velmora::vatix
