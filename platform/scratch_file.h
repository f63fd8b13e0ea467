// A private file that the program rewrites and hands on by name, one text
// at a time, so that a reader of files can be given text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::vatix {

class ScratchFile {
 public:
  ScratchFile() = default;
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Makes the file; false with the system's error code.
  bool Open(uint32_t* error);
  // Replaces what it holds with bytes; false with the system's error code.
  bool Hold(const void* bytes, size_t size, uint32_t* error);
  // The name that opens it while it is open.
  const std::u16string& name() const { return name_; }

 private:
  intptr_t handle_ = -1;
  std::u16string name_;
};

}  // namespace velmora::vatix
