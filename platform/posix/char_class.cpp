#include "platform/char_class.h"

#include <locale.h>
#include <wctype.h>

namespace velmora::vatix {

namespace {

// One C.UTF-8 locale object for the life of the library, freed when it is
// unloaded (the host unloads the plugin); the _l functions leave the
// program's own locale alone.
class OwnedLocale {
 public:
  OwnedLocale() {
    handle_ = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(0));
    if (!handle_) handle_ = newlocale(LC_ALL_MASK, "C", locale_t(0));
  }
  ~OwnedLocale() {
    if (handle_) freelocale(handle_);
  }
  OwnedLocale(const OwnedLocale&) = delete;
  OwnedLocale& operator=(const OwnedLocale&) = delete;
  locale_t get() const { return handle_; }

 private:
  locale_t handle_;
};

locale_t Utf8Locale() {
  static const OwnedLocale locale;
  return locale.get();
}

}  // namespace

bool IsSpace(char16_t c) { return c == 0xA0 || iswspace_l(c, Utf8Locale()); }
bool IsAlpha(char16_t c) { return iswalpha_l(c, Utf8Locale()); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAlnum(char16_t c) { return iswalnum_l(c, Utf8Locale()); }
// The no-break space is white space here, so it cannot be graphic too.
bool IsGraph(char16_t c) { return c != 0xA0 && iswgraph_l(c, Utf8Locale()); }

}  // namespace velmora::vatix
