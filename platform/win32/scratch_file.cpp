#include "platform/scratch_file.h"

namespace velmora::vatix {

// Only the Linux program hands text on through a file (its matcher has no
// Windows side): ERROR_NOT_SUPPORTED.
constexpr uint32_t kNotSupported = 50;

ScratchFile::~ScratchFile() = default;

bool ScratchFile::Open(uint32_t* error) {
  *error = kNotSupported;
  return false;
}

bool ScratchFile::Hold(const void*, size_t, uint32_t* error) {
  *error = kNotSupported;
  return false;
}

}  // namespace velmora::vatix
