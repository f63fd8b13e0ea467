// A seam for the host's output tests: writes to standard output and
// standard error are kept instead of reaching the process's own streams.
#pragma once

#include <string>

#include "platform/platform.h"

namespace velmora::vatix::test {

class CapturePlatform {
 public:
  CapturePlatform() {
    active_ = this;
    ops_ = NativePlatform();
    ops_.stdHandle = [](StdStream which) { return Handle(which); };
    ops_.isConsole = [](void*) { return active_->console; };
    ops_.isPipe = [](void*) { return false; };
    ops_.writeBytes = [](void* handle, const void* bytes, size_t size) {
      if (active_->full) return false;
      active_->Stream(handle).append(static_cast<const char*>(bytes), size);
      return true;
    };
    // The console takes UTF-16 units; kept as their little-endian bytes.
    ops_.writeConsoleText = [](void* handle, const char16_t* text, size_t length) {
      if (active_->full) return false;
      for (size_t i = 0; i < length; ++i) {
        active_->Stream(handle) += char(text[i] & 0xFF);
        active_->Stream(handle) += char(text[i] >> 8);
      }
      return true;
    };
    SetPlatform(&ops_);
  }
  ~CapturePlatform() {
    SetPlatform(nullptr);
    active_ = nullptr;
  }
  CapturePlatform(const CapturePlatform&) = delete;
  CapturePlatform& operator=(const CapturePlatform&) = delete;

  static void* Handle(StdStream which) {
    static int handles[3];
    return &handles[int(which)];
  }

  bool console = false;
  bool full = false;  // every write fails, as on a full disk
  std::string out;    // bytes written to standard output
  std::string err;    // and to standard error

 private:
  std::string& Stream(void* handle) { return handle == Handle(StdStream::kError) ? err : out; }

  static inline CapturePlatform* active_ = nullptr;
  PlatformOps ops_;
};

}  // namespace velmora::vatix::test
