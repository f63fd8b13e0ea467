#include "platform/char_class.h"

#include <wctype.h>

namespace velmora::vatix {

bool IsSpace(char16_t c) { return c == 0xA0 || iswspace(c); }
bool IsAlpha(char16_t c) { return iswalpha(c); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAlnum(char16_t c) { return iswalnum(c); }
// The no-break space is white space here, so it cannot be graphic too.
bool IsGraph(char16_t c) { return c != 0xA0 && iswgraph(c); }

}  // namespace velmora::vatix
