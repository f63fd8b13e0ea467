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
constexpr Prefix kShare = {u"\\\\?\\UNC\\", u"\\\\"};
constexpr Prefix kAsWritten = {u"\\\\?\\", u""};
constexpr Prefix kDevice = {u"\\\\.\\", u""};
constexpr Prefix kPrefixes[] = {kShare, kAsWritten, kDevice};

bool IsDriveRoot(std::u16string_view rest) {
  const char16_t drive = rest.empty() ? 0 : ToUpperAscii(rest[0]);
  return drive >= u'A' && drive <= u'Z' && rest.substr(1, 2) == u":\\";
}

// The full name without such a prefix, where the plain name reads as the
// same file: the system reads a plain name as it would any, so a trailing
// dot or a ".." makes it another.
void DropPrefix(char16_t* name, uint32_t capacity) {
  const std::u16string_view full(name);
  for (const Prefix& prefix : kPrefixes) {
    if (!EqualIgnoringCase(full.substr(0, prefix.prefixed.size()), prefix.prefixed)) continue;
    const std::u16string_view rest = full.substr(prefix.prefixed.size());
    if (prefix.plain.empty() && !IsDriveRoot(rest)) return;
    const std::u16string plain = std::u16string(prefix.plain) + std::u16string(rest);
    std::u16string read(plain.size() + 1, u'\0');
    const DWORD n = GetFullPathNameW(W(plain.c_str()), DWORD(read.size()), W(read.data()), nullptr);
    if (n == plain.size() && read.starts_with(plain)) Copy16(name, capacity, plain);
    return;
  }
}

// A plain full name too long to open without a prefix gets the one that
// takes it as written, so that each file has one name and one history at
// any length. False when that does not fit.
bool PrefixLongName(char16_t* name, uint32_t capacity) {
  const std::u16string_view full(name);
  if (full.size() < MAX_PATH) return true;
  const bool share = full.starts_with(kShare.plain) && !full.starts_with(kAsWritten.prefixed) &&
                     !full.starts_with(kDevice.prefixed);
  const Prefix* prefix = IsDriveRoot(full) ? &kAsWritten : share ? &kShare : nullptr;
  if (!prefix) return true;
  const std::u16string prefixed =
      std::u16string(prefix->prefixed) + std::u16string(full.substr(prefix->plain.size()));
  if (prefixed.size() >= capacity) return false;
  Copy16(name, capacity, prefixed);
  return true;
}

}  // namespace

bool TrueName(const char16_t* name, bool, char16_t* out, uint32_t capacity) {
  const DWORD n = GetFullPathNameW(W(name), capacity, W(out), nullptr);
  if (n == 0 || n >= capacity) return false;
  DropPrefix(out, capacity);
  // The long form names the file the same way however it was written; it
  // is looked up only for names short enough to open without a prefix
  // (Wine's lookup overruns a buffer of its own on long ones).
  if (Length16(out) < MAX_PATH) {
    const DWORD longForm = GetLongPathNameW(W(out), W(out), capacity);
    if (longForm >= capacity) return false;
  }
  return PrefixLongName(out, capacity);
}

}  // namespace velmora::vatix::os
