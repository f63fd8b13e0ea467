#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/char_class.h"
#include "platform/os.h"

namespace velmora::vatix::os {

namespace {

// "CP1251", "WINDOWS-1251" and "IBM866" name Windows and DOS code pages.
uint32_t CodePageOf(const std::string& codeset) {
  for (const std::string_view prefix : {"CP", "WINDOWS-", "IBM"}) {
    const size_t n = prefix.size();
    if (!EqualIgnoringCase(std::string_view(codeset).substr(0, n), prefix)) continue;
    char* end = nullptr;
    const unsigned long number = std::strtoul(codeset.c_str() + n, &end, 10);
    if (end != codeset.c_str() + n && *end == 0 && number > 0 && number < 65536) {
      return uint32_t(number);
    }
  }
  return 0;
}

// The locale's name as the C library picks it for character types; read
// from the environment so that it counts even where that locale is not
// installed.
std::string CharacterLocale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace

// The code set of the locale ("ru_RU.CP1251") stands in for the ANSI code
// page; 1252 when it names none.
uint32_t AnsiCodePage() {
  std::string locale = CharacterLocale();
  const size_t dot = locale.find('.');
  if (dot == std::string::npos) return 1252;
  locale = locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
  const uint32_t codePage = CodePageOf(locale);
  return codePage ? codePage : 1252;
}

}  // namespace velmora::vatix::os
