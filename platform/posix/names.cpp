#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/char_class.h"
#include "platform/os.h"
#include "platform/posix/resolve_path.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

namespace {

std::string RealPath(const std::string& path) {
  const std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), free);
  return real ? std::string(real.get()) : std::string();
}

// The spelling of the entry of a folder that name stands for: the one entry
// that matches it without regard to letter case; among several, the one
// spelled exactly as name when the spelling decides, else none (false). A
// name that no entry matches stays as it is.
bool MatchEntry(const std::string& folder, const std::string& name, bool spellingDecides,
                std::string& entryName) {
  entryName = name;
  struct CloseDir {
    void operator()(DIR* dir) const { closedir(dir); }
  };
  const std::unique_ptr<DIR, CloseDir> dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return true;
  // Matched as Windows matches names, letter case folded beyond ASCII too.
  const std::u16string wideName = FromSystemBytes(name);
  int matches = 0;
  bool exact = false;
  while (const dirent* entry = readdir(dir.get())) {
    if (!SameName(FromSystemBytes(entry->d_name), wideName)) continue;
    ++matches;
    exact = exact || name == entry->d_name;
    if (matches == 1) entryName = entry->d_name;
  }
  if (matches <= 1) return true;
  entryName = name;
  return exact && spellingDecides;
}

// An absolute name without "." and ".." components and without empty ones,
// made without asking the file system (for names realpath cannot take).
std::string Lexical(const std::string& absolute) {
  std::vector<std::string_view> parts;
  const std::string_view text = absolute;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('/', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string_view part : parts) out.append("/").append(part);
  return out.empty() ? "/" : out;
}

// A full name too long for the system, below the current folder, is
// reached from there instead.
std::string Reachable(const std::string& path) {
  if (path.size() < PATH_MAX || path[0] != '/') return path;
  const std::unique_ptr<char, decltype(&free)> folder(getcwd(nullptr, 0), free);
  if (!folder) return path;
  const std::string prefix = std::string(folder.get()) + "/";
  return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

// The drive that the host's drive form ("Z:/home/me/x.txt") names the root
// by, as Wine shows the Linux file system.
bool IsRootDrive(char letter) { return letter == 'Z' || letter == 'z'; }

// The name as Windows programs write it: backslashes as separators, and a
// leading "Z:" for the root.
std::string WindowsForm(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.size() >= 2 && IsRootDrive(path[0]) && path[1] == ':') {
    path.erase(0, 2);
    if (path.empty() || path[0] != '/') path.insert(0, "/");
  }
  return path;
}

// The name as a Linux name: only the drive of the host's own form goes.
std::string LinuxForm(const std::string& path) {
  return path.size() >= 3 && IsRootDrive(path[0]) && path[1] == ':' && path[2] == '/'
             ? path.substr(2)
             : path;
}

// Whether a full name is spelled as the file system spells it: its folder's
// canonical name and an entry of exactly that name, a link too. Such a name
// needs no matching, which would read the whole folder: opening every file
// of a folder that way would read the folder once for each.
bool SpelledAsStored(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (path.empty() || path[0] != '/' || slash == path.size() - 1) return false;
  const std::string entry = path.substr(slash + 1);
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  return entry != "." && entry != ".." && RealPath(folder) == folder &&
         lstat(path.c_str(), &st) == 0;
}

// Each component spelled as the one entry that matches it without regard
// to letter case (see ResolvePath).
std::optional<std::string> MatchPath(const std::string& path, bool spellingDecides) {
  if (path.empty() || SpelledAsStored(path)) return Reachable(path);
  // Where the spelling decides, a name that exists as typed is the one
  // meant: its folders need not be read.
  if (spellingDecides) {
    std::string reachable = Reachable(path);
    struct stat st;
    if (lstat(reachable.c_str(), &st) == 0) return reachable;
  }

  std::string resolved = path[0] == '/' ? "/" : "";
  size_t start = path.find_first_not_of('/');
  while (start != std::string::npos) {
    const size_t end = path.find('/', start);
    const std::string part = path.substr(start, end == std::string::npos ? end : end - start);
    std::string entryName = part;
    if (part != "." && part != ".." && !MatchEntry(resolved, part, spellingDecides, entryName)) {
      errno = ENOTUNIQ;
      return std::nullopt;
    }
    resolved += entryName;
    if (end == std::string::npos) break;
    resolved += '/';
    start = path.find_first_not_of('/', end);
  }
  return Reachable(resolved);
}

}  // namespace

std::optional<std::string> ResolvePath(const char16_t* name, bool spellingDecides) {
  const std::string given = ToSystemBytes(name);
  const std::string windows = WindowsForm(given);
  // A backslash or a leading "x:" may be part of a real Linux name: the
  // file so named is read, not another one the Windows form names.
  const std::string linuxName = LinuxForm(given);
  if (linuxName != windows) {
    const std::optional<std::string> real = MatchPath(linuxName, spellingDecides);
    struct stat st;
    if (real && lstat(real->c_str(), &st) == 0) return real;
  }
  return MatchPath(windows, spellingDecides);
}

bool TrueName(const char16_t* name, bool spellingDecides, char16_t* out, uint32_t capacity) {
  if (!name || !out || capacity == 0) return false;
  std::optional<std::string> path = ResolvePath(name, spellingDecides);
  if (!path || path->empty()) return false;
  std::string full = RealPath(*path);
  // A name that goes on past a file ("notes.txt/") names nothing, now or
  // later: not that file.
  if (full.empty() && errno == ENOTDIR) return false;
  if (full.empty()) {
    // A file that does not exist yet, or a name longer than realpath takes.
    if ((*path)[0] != '/') {
      const std::unique_ptr<char, decltype(&free)> folder(getcwd(nullptr, 0), free);
      if (!folder) return false;
      *path = std::string(folder.get()) + "/" + *path;
    }
    full = Lexical(*path);
  }
  const std::u16string wide = FromSystemBytes(full);
  if (wide.size() >= capacity) return false;
  Copy16(out, capacity, wide);
  return true;
}

}  // namespace velmora::vatix::os
