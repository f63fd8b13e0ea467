// A folder for one fuzz run's files: below VATIX_FUZZ_SCRATCH when the run
// script gives one (it removes it even after a crash), else in memory where
// the system offers a tmpfs. It also holds the per-user store (XDG_STATE_HOME), so that a run
// never touches the user's own history.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace velmora::vatix::fuzz {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code error;
    const char* given = getenv("VATIX_FUZZ_SCRATCH");
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base = given && *given ? std::filesystem::path(given)
                                       : std::filesystem::is_directory(shm, error)
                                           ? shm
                                           : std::filesystem::temp_directory_path();
    path_ = base / ("vatix-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path_ / "state");
    setenv("XDG_STATE_HOME", (path_ / "state").c_str(), 1);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::filesystem::path Path(const std::string& name) const { return path_ / name; }
  std::filesystem::path StoreFile() const { return path_ / "state" / "vatix" / "registry.reg"; }

  // Starts with no history at all.
  void ClearStore() const {
    std::error_code ignored;
    std::filesystem::remove(StoreFile(), ignored);
  }

  void Write(const std::filesystem::path& file, const std::string& bytes) const {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
  }

 private:
  std::filesystem::path path_;
};

// The run's scratch folder, made on first use, with no history in its store
// for the input about to be tried.
inline const ScratchFolder& ScratchWithEmptyStore() {
  static const ScratchFolder folder;
  folder.ClearStore();
  return folder;
}

}  // namespace velmora::vatix::fuzz
