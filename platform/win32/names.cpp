#include <windows.h>

#include <string>
#include <string_view>

#include "platform/char_class.h"
#include "platform/os.h"
#include "platform/utf.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

namespace {

// Prefixes that reach a file past the system's reading of names, and what
// its plain full name begins with instead.
struct Prefix {
  std::u16string_view prefixed, plain;
};
constexpr Prefix kPrefixes[] = {
    {u"\\\\?\\UNC\\", u"\\\\"},
    {u"\\\\?\\", u""},
    {u"\\\\.\\", u""},
};

bool IsDriveRoot(std::u16string_view rest) {
  const char16_t drive = rest.empty() ? 0 : ToUpperAscii(rest[0]);
  return drive >= u'A' && drive <= u'Z' && rest.substr(1, 2) == u":\\";
}

// The full name without such a prefix, so that each file has one name and
// one history; kept when the plain name could not open the same file: it
// is too long to open without the prefix, or the system would read it as
// another (a trailing dot, a "..").
void DropPrefix(char16_t* name, uint32_t capacity) {
  const std::u16string_view full(name);
  for (const Prefix& prefix : kPrefixes) {
    if (!EqualIgnoringCase(full.substr(0, prefix.prefixed.size()), prefix.prefixed)) continue;
    const std::u16string_view rest = full.substr(prefix.prefixed.size());
    if (prefix.plain.empty() && !IsDriveRoot(rest)) return;
    const std::u16string plain = std::u16string(prefix.plain) + std::u16string(rest);
    if (plain.size() >= MAX_PATH) return;
    char16_t read[MAX_PATH];
    const DWORD n = GetFullPathNameW(W(plain.c_str()), MAX_PATH, W(read), nullptr);
    if (n > 0 && n < MAX_PATH && plain == read) Copy16(name, capacity, plain);
    return;
  }
}

}  // namespace

bool TrueName(const char16_t* name, bool, char16_t* out, uint32_t capacity) {
  const DWORD n = GetFullPathNameW(W(name), capacity, W(out), nullptr);
  if (n == 0 || n >= capacity) return false;
  DropPrefix(out, capacity);
  // The long form names the file the same way however it was written; it
  // is looked up only for names short enough to open without a prefix
  // (Wine's lookup overruns a buffer of its own on long ones).
  if (Length16(out) >= MAX_PATH) return true;
  const DWORD longForm = GetLongPathNameW(W(out), W(out), capacity);
  return longForm == 0 || longForm < capacity;
}

}  // namespace velmora::vatix::os
