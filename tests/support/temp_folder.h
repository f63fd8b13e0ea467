// A folder of its own for each test's files, removed afterwards; natively it
// also holds the per-user store, so that every test starts with no history.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace velmora::vatix::test {

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    // A name another test already holds is drawn again, never shared.
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("vatix-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    } while (!std::filesystem::create_directories(path_));
#ifndef _WIN32
    setenv("XDG_STATE_HOME", path_.string().c_str(), 1);
    setenv("XDG_CACHE_HOME", (path_ / "cache").string().c_str(), 1);
#endif
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Root() const { return path_; }
  std::filesystem::path Path(std::string_view name) const { return path_ / name; }
  std::u16string Name(std::string_view name) const { return Path(name).u16string(); }

  // Writes the bytes to a file of the folder and returns its full name.
  std::u16string Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(Path(name), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return Name(name);
  }
  // The bytes of a file of the folder; empty when it cannot be read.
  std::string Read(std::string_view name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};

// The bytes of text as little-endian UTF-16.
inline std::string Utf16Le(std::u16string_view text) {
  std::string bytes;
  for (const char16_t c : text) {
    bytes += char(c & 0xFF);
    bytes += char(c >> 8);
  }
  return bytes;
}

}  // namespace velmora::vatix::test
