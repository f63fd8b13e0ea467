/*
 * Builds a PlatformOps table copied from the native one and replaces most entries with
 * capture-less lambdas. Those lambdas reach the live FaultPlatform through a file-scope pointer,
 * since plain function pointers carry no object. The constructor installs the table with
 * SetPlatform and the destructor uninstalls it. Each faultable call is counted by ShouldFail and
 * fails as Fail arranged. Opens and closes, allocations and releases move counters, and the
 * remaining entries return the values a test set, or forward to the real system when none is set.
 */
#include "tests/support/fault_platform.h"

#include <cstring>

#include "platform/utf.h"

namespace velmora::vatix::test {

namespace {

// Only one instance can work at a time: a second constructor overwrites this pointer, and
// destroying either instance sets it to null.
FaultPlatform* active = nullptr;

const PlatformOps& Real() { return NativePlatform(); }

// Every check counts a call, whether or not it fails, so Calls reports every attempt.
bool Fails(Op op) { return active->ShouldFail(op); }

}  // namespace

// Either way of opening a file, failed as kOpenRead and counted while open.
template <OsFile* (*PlatformOps::*open)(const char16_t*, uint32_t*)>
OsFile* FaultPlatform::CountedOpen(const char16_t* name, uint32_t* error) {
  // openRead and openStream both fail and count under kOpenRead; a failure returns null with the
  // chosen error code.
  if (Fails(Op::kOpenRead)) {
    *error = active->ErrorFor(Op::kOpenRead);
    return nullptr;
  }
  OsFile* file = (Real().*open)(name, error);
  // Only a successful open adds one; closeFile takes one back for each non-null file.
  active->openFiles_ += file != nullptr;
  return file;
}

FaultPlatform::FaultPlatform() {
  // -1 means never fail; the call counts and error codes start at zero.
  for (int& at : failAt_) at = -1;
  ops_ = Real();
  // The template argument selects which real entry CountedOpen forwards to.
  ops_.openRead = CountedOpen<&PlatformOps::openRead>;
  ops_.openStream = CountedOpen<&PlatformOps::openStream>;
  ops_.closeFile = [](OsFile* file) {
    active->openFiles_ -= file != nullptr;
    Real().closeFile(file);
  };
  ops_.readBlock = [](OsFile* file, void* buffer, uint32_t size, uint32_t* got, uint32_t* error) {
    if (Fails(Op::kReadBlock)) {
      *got = 0;
      *error = active->ErrorFor(Op::kReadBlock);
      return false;
    }
    return Real().readBlock(file, buffer, size, got, error);
  };
  ops_.seekFile = [](OsFile* file, uint64_t offset) {
    // Fails runs first, so the call is counted even when the real seek is then skipped.
    return !Fails(Op::kSeekFile) && Real().seekFile(file, offset);
  };
  ops_.isDiskFile = [](OsFile* file) { return !Fails(Op::kIsDiskFile) && Real().isDiskFile(file); };
  ops_.allocate = [](size_t size) -> void* {
    if (Fails(Op::kAllocate)) return nullptr;
    void* block = Real().allocate(size);
    // Allocated and large-page blocks share one counter, so LiveBlocks covers both kinds.
    active->liveBlocks_ += block != nullptr;
    return block;
  };
  ops_.release = [](void* block) {
    active->liveBlocks_ -= block != nullptr;
    Real().release(block);
  };
  ops_.mapLargePages = [](size_t size) -> void* {
    if (Fails(Op::kMapLargePages)) return nullptr;
    void* block = Real().mapLargePages(size);
    active->liveBlocks_ += block != nullptr;
    return block;
  };
  ops_.unmapLargePages = [](void* block, size_t size) {
    active->liveBlocks_ -= block != nullptr;
    Real().unmapLargePages(block, size);
  };
  ops_.storeOpen = []() -> OsStore* {
    // Both ways of opening the store fail and count under kStoreOpen.
    return Fails(Op::kStoreOpen) ? nullptr : Real().storeOpen();
  };
  ops_.storeOpenToRead = []() -> OsStore* {
    return Fails(Op::kStoreOpen) ? nullptr : Real().storeOpenToRead();
  };
  ops_.storeQuery = [](OsStore* store, const char16_t* name, uint32_t* type, void* data,
                       uint32_t* size) {
    // A failing store call returns the chosen error code as its status.
    return Fails(Op::kStoreQuery) ? int(active->ErrorFor(Op::kStoreQuery))
                                  : Real().storeQuery(store, name, type, data, size);
  };
  ops_.storeSet = [](OsStore* store, const char16_t* name, uint32_t type, const void* data,
                     uint32_t size) {
    return Fails(Op::kStoreSet) ? int(active->ErrorFor(Op::kStoreSet))
                                : Real().storeSet(store, name, type, data, size);
  };
  ops_.storeDelete = [](OsStore* store, const char16_t* name) {
    return Fails(Op::kStoreDelete) ? int(active->ErrorFor(Op::kStoreDelete))
                                   : Real().storeDelete(store, name);
  };
  ops_.storeEnum = [](OsStore* store, uint32_t index, char16_t* name, uint32_t capacity,
                      uint32_t* type) {
    return Fails(Op::kStoreEnum) ? int(active->ErrorFor(Op::kStoreEnum))
                                 : Real().storeEnum(store, index, name, capacity, type);
  };
  // A failing close still releases the store (and writes what it would);
  // the caller sees the failure.
  ops_.storeClose = [](OsStore* store) {
    // The real close always runs before the injected failure is decided, so the store is released
    // either way.
    const int status = Real().storeClose(store);
    return Fails(Op::kStoreClose) ? int(active->ErrorFor(Op::kStoreClose)) : status;
  };
  ops_.randomBytes = [](void* out, uint32_t size) {
    if (Fails(Op::kRandomBytes)) return false;
    // Each call takes one queued value and copies at most its first 4 bytes in memory order. A
    // 2-byte request gets the 2 low-addressed bytes, and bytes past the fourth are left untouched.
    if (active->randomValues.empty()) {
      // With the queue empty, the call fails if failRandomWhenEmpty is set; otherwise it reads the
      // real source.
      return !active->failRandomWhenEmpty && Real().randomBytes(out, size);
    }
    const uint32_t value = active->randomValues.front();
    active->randomValues.pop_front();
    std::memcpy(out, &value, size < 4 ? size : 4);
    return true;
  };
  ops_.errorText = [](uint32_t code, char16_t* out, uint32_t capacity) {
    const auto it = active->errorTexts.find(code);
    // Codes without an entry get the system's own text.
    if (it == active->errorTexts.end()) return Real().errorText(code, out, capacity);
    Copy16(out, capacity, it->second);
    return true;
  };
  ops_.getUtcTime = [](UtcTime* out) {
    if (active->clock) {
      *out = *active->clock;
    } else {
      Real().getUtcTime(out);
    }
  };
  ops_.ansiCodePage = []() {
    return active->ansiCodePage ? *active->ansiCodePage : Real().ansiCodePage();
  };
  ops_.consoleWidth = []() {
    return active->consoleWidth ? *active->consoleWidth : Real().consoleWidth();
  };
  ops_.getEnv = [](const char16_t* name, char16_t* out, uint32_t capacity) -> uint32_t {
    const auto it = active->environment.find(name);
    if (it == active->environment.end()) return Real().getEnv(name, out, capacity);
    // An entry mapped to nullopt reads as an absent variable and returns 0.
    if (!it->second) return 0;
    const std::u16string& value = *it->second;
    // A value that does not fit copies nothing and returns the size needed with its terminator:
    // "abc" with capacity 3 returns 4. A value that fits returns its length without the
    // terminator.
    if (value.size() >= capacity) return uint32_t(value.size() + 1);
    Copy16(out, capacity, value);
    return uint32_t(value.size());
  };
  ops_.showMessage = [](const char16_t* text, const char16_t* title) {
    // The box is only recorded, title first, and nothing is shown.
    active->messages.emplace_back(title, text);
  };
  // active is set before the table is installed, so the lambdas have an object as soon as the
  // plugin can call them.
  active = this;
  SetPlatform(&ops_);
}

FaultPlatform::~FaultPlatform() {
  SetPlatform(nullptr);
  active = nullptr;
}

void FaultPlatform::Fail(Op op, int nth, uint32_t error) {
  // nth counts from the calls already made. After 3 calls, Fail(op, 2) fails call 5, the second
  // one from now, and 0 fails every call.
  failAt_[int(op)] = nth == 0 ? 0 : calls_[int(op)] + nth;
  errors_[int(op)] = error;
}

// Valid only while an instance is alive.
FaultPlatform& FaultPlatform::Active() { return *active; }

bool FaultPlatform::ShouldFail(Op op) {
  const int call = ++calls_[int(op)];
  // A stored -1 can never equal a call count, which starts at 1.
  return failAt_[int(op)] == 0 || failAt_[int(op)] == call;
}

}  // namespace velmora::vatix::test
