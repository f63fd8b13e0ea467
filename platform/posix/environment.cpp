#include <stdlib.h>

#include "platform/posix/posix.h"
#include "platform/utf.h"

namespace velmora::vatix::posix {

uint32_t GetEnv(const char16_t* name, char16_t* out, uint32_t capacity) {
  const char* value = getenv(ToUtf8(name).c_str());
  if (!value) return 0;
  const std::u16string wide = FromUtf8(value);
  if (wide.size() >= capacity) return uint32_t(wide.size() + 1);
  Copy16(out, capacity, wide);
  return uint32_t(wide.size());
}

bool SetEnv(const char16_t* name, const char16_t* value) {
  const std::string key = ToUtf8(name);
  if (!value) return unsetenv(key.c_str()) == 0;
  return setenv(key.c_str(), ToUtf8(value).c_str(), 1) == 0;
}

}  // namespace velmora::vatix::posix
