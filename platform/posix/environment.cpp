#include <stdlib.h>
#include <unistd.h>

#include <optional>

#include "platform/char_class.h"
#include "platform/os.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

namespace {

// The name of a variable that matches without regard to letter case, as
// Windows looks names up; an exact match comes first.
std::optional<std::string> FindName(const std::string& name) {
  if (getenv(name.c_str())) return name;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text = *entry;
    const size_t end = text.find('=');
    if (end != std::string_view::npos && EqualIgnoringCase(text.substr(0, end), name)) {
      return std::string(text.substr(0, end));
    }
  }
  return std::nullopt;
}

}  // namespace

uint32_t GetEnv(const char16_t* name, char16_t* out, uint32_t capacity) {
  const std::optional<std::string> found = FindName(ToSystemBytes(name));
  if (!found) return 0;
  const std::u16string wide = FromSystemBytes(getenv(found->c_str()));
  if (wide.size() >= capacity) return uint32_t(wide.size() + 1);
  Copy16(out, capacity, wide);
  return uint32_t(wide.size());
}

bool SetEnv(const char16_t* name, const char16_t* value) {
  const std::string key = ToSystemBytes(name);
  // One variable per name whatever its letter case, as on Windows.
  while (const std::optional<std::string> found = FindName(key)) {
    if (unsetenv(found->c_str()) != 0) return false;
  }
  return !value || setenv(key.c_str(), ToSystemBytes(value).c_str(), 1) == 0;
}

}  // namespace velmora::vatix::os
