/*
 * Finds the folder holding the running program through /proc/self/exe, as UTF-16 with its trailing
 * slash.
 */
#include <unistd.h>

#include <string>

#include "platform/os.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

bool ProgramFolder(char16_t* out, uint32_t capacity) {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return false;
  path.resize(size_t(n));
  // Keeps the slash: "/opt/v/vatix" becomes "/opt/v/".
  path.erase(path.rfind('/') + 1);
  const std::u16string wide = FromSystemBytes(path);
  if (wide.size() >= capacity) return false;
  Copy16(out, capacity, wide);
  return true;
}

}  // namespace velmora::vatix::os
