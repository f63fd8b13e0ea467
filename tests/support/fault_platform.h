// A stand-in for the platform seam: it forwards to the real system but can
// fail a chosen call, fix the clock and the random source, and catches the
// message box. Installed for the life of the object.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace velmora::vatix::test {

enum class Op {
  kOpenRead,  // openRead and openStream
  kReadBlock,
  kSeekFile,
  kIsDiskFile,
  kAllocate,
  kMapLargePages,
  kStoreOpen,
  kStoreQuery,
  kStoreSet,
  kStoreDelete,
  kStoreEnum,
  kStoreClose,
  kRandomBytes,
  kCount
};

class FaultPlatform {
 public:
  FaultPlatform();
  ~FaultPlatform();
  FaultPlatform(const FaultPlatform&) = delete;
  FaultPlatform& operator=(const FaultPlatform&) = delete;

  // Fails the nth call (counted from 1) of op from now on; 0 fails every
  // call. error is the system error code the failing call reports.
  void Fail(Op op, int nth, uint32_t error = 5);
  int Calls(Op op) const { return calls_[int(op)]; }

  // Files opened and blocks allocated or mapped through the seam and not
  // yet given back: both are 0 again after a call that released what it
  // took.
  int OpenFiles() const { return openFiles_; }
  int LiveBlocks() const { return liveBlocks_; }

  // The random source hands out these values, then fails when
  // failRandomWhenEmpty is set (else it reads the system's).
  std::deque<uint32_t> randomValues;
  bool failRandomWhenEmpty = false;
  std::optional<UtcTime> clock;
  // System error texts that replace the system's own for these codes.
  std::map<uint32_t, std::u16string> errorTexts;
  std::optional<uint32_t> ansiCodePage;
  std::optional<int> consoleWidth;
  // Environment seen by the plugin: set entries override the real one,
  // entries mapped to nullopt are absent.
  std::map<std::u16string, std::optional<std::u16string>> environment;
  // Message boxes shown: title, then text.
  std::vector<std::pair<std::u16string, std::u16string>> messages;

  static FaultPlatform& Active();
  // True when this call of op is to fail; counts the call.
  bool ShouldFail(Op op);
  uint32_t ErrorFor(Op op) const { return errors_[int(op)]; }

 private:
  template <OsFile* (*PlatformOps::*open)(const char16_t*, uint32_t*)>
  static OsFile* CountedOpen(const char16_t* name, uint32_t* error);
  PlatformOps ops_;
  int calls_[int(Op::kCount)] = {};
  int failAt_[int(Op::kCount)] = {};  // -1 never, 0 always, n the nth call
  uint32_t errors_[int(Op::kCount)] = {};
  int openFiles_ = 0;
  int liveBlocks_ = 0;
};

}  // namespace velmora::vatix::test
