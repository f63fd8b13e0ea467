#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/char_class.h"
#include "platform/posix/posix.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToLowerAscii(char16_t(static_cast<unsigned char>(a[i]))) !=
        ToLowerAscii(char16_t(static_cast<unsigned char>(b[i]))))
      return false;
  }
  return true;
}

// The entry of a folder whose name matches without regard to letter case,
// or the name itself when there is none.
std::string MatchEntry(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return name;
  std::string found = name;
  while (const dirent* entry = readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

std::string ResolvePath(const char16_t* name) {
  std::string path = ToUtf8(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // A leading "Z:" is the root, as Wine shows the Linux file system.
  if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':') {
    path.erase(0, 2);
    if (path.empty() || path[0] != '/') path.insert(0, "/");
  }
  if (path.empty() || Exists(path)) return path;

  std::string resolved = path[0] == '/' ? "/" : "";
  size_t start = path.find_first_not_of('/');
  while (start != std::string::npos) {
    const size_t end = path.find('/', start);
    const std::string part = path.substr(start, end == std::string::npos ? end : end - start);
    std::string candidate = resolved + part;
    if (!Exists(candidate) && part != "." && part != "..") {
      candidate = resolved + MatchEntry(resolved, part);
    }
    resolved = candidate;
    if (end == std::string::npos) break;
    resolved += '/';
    start = path.find_first_not_of('/', end);
  }
  return resolved;
}

bool TrueName(const char16_t* name, char16_t* out, uint32_t capacity) {
  if (!name || !out || capacity == 0) return false;
  std::string path = ResolvePath(name);
  if (path.empty()) return false;
  if (char* real = realpath(path.c_str(), nullptr)) {
    path = real;
    free(real);
  } else if (path[0] != '/') {
    std::vector<char> cwd(4096);
    if (!getcwd(cwd.data(), cwd.size())) return false;
    path = std::string(cwd.data()) + "/" + path;
  }
  const std::u16string wide = FromUtf8(path);
  if (wide.size() >= capacity) return false;
  Copy16(out, capacity, wide);
  return true;
}

}  // namespace velmora::vatix::os
