#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

#include "platform/posix/posix.h"

namespace velmora::vatix::posix {

namespace {

// "CP1251", "WINDOWS-1251" and "IBM866" name Windows and DOS code pages.
uint32_t CodePageOf(const char* codeset) {
  for (const char* prefix : {"CP", "WINDOWS-", "IBM"}) {
    const size_t n = std::strlen(prefix);
    if (strncasecmp(codeset, prefix, n) != 0) continue;
    char* end = nullptr;
    const unsigned long number = std::strtoul(codeset + n, &end, 10);
    if (end != codeset + n && *end == 0 && number > 0 && number < 65536) return uint32_t(number);
  }
  return 0;
}

}  // namespace

// The locale's code set stands in for the ANSI code page; the caller falls
// back to 1252 when it is none of the supported ones.
uint32_t AnsiCodePage() {
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", locale_t(0));
  if (!locale) return 1252;
  const uint32_t codePage = CodePageOf(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return codePage ? codePage : 1252;
}

}  // namespace velmora::vatix::posix
