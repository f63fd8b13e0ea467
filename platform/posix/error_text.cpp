#include <errno.h>
#include <string.h>

#include <string>

#include "platform/os.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

bool ErrorText(uint32_t code, char16_t* out, uint32_t capacity) {
  // The names resolver's own failure, which the system would call "Name
  // not unique on network".
  if (code == ENOTUNIQ) {
    Copy16(out, capacity, u"Several files have this name, in different letter case");
    return true;
  }
  char buffer[256];
  // The GNU strerror_r returns its text, which may not be the buffer.
  const char* text = strerror_r(int(code), buffer, sizeof buffer);
  if (!text || strncmp(text, "Unknown error", 13) == 0) return false;
  Copy16(out, capacity, FromUtf8(text));
  return true;
}

}  // namespace velmora::vatix::os
