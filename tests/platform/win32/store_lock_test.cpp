// The lock each change of the registry's store is made under: it is the
// user's alone, and a pick waits for it a bounded time.
#include "platform/win32/store_lock.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <string>

#include "platform/handles.h"
#include "platform/platform.h"
#include "tests/support/store_lock_holder.h"

namespace velmora::vatix {
namespace {

// Whether the store opens to be changed now, closing it again.
bool OpensToChange() { return UniqueStore(Platform().storeOpen()) != nullptr; }

TEST(StoreLock, AHolderThatIsStuckIsWaitedForAWhileOnly) {
  test::StoreLockHolder holder;
  ASSERT_TRUE(holder.held());
  EXPECT_FALSE(OpensToChange());
  EXPECT_TRUE(UniqueStore(Platform().storeOpenToRead())) << "reading needs no lock";
  holder.Release();
  EXPECT_TRUE(OpensToChange());
}

TEST(StoreLock, AHolderThatEndedWithoutLettingGoLeavesItFree) {
  test::StoreLockHolder holder;
  ASSERT_TRUE(holder.held());
  holder.Abandon();
  EXPECT_TRUE(OpensToChange());
  EXPECT_TRUE(OpensToChange());
}

// An object another program made first under the lock's name.
HANDLE MakeFirst(const wchar_t* security, bool mutex) {
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, nullptr, FALSE};
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
          security, SDDL_REVISION_1, &attributes.lpSecurityDescriptor, nullptr)) {
    return nullptr;
  }
  const std::wstring name = os::StoreLockName();
  const HANDLE object = mutex ? CreateMutexW(&attributes, FALSE, name.c_str())
                              : CreateEventW(&attributes, TRUE, FALSE, name.c_str());
  LocalFree(attributes.lpSecurityDescriptor);
  return object;
}

TEST(StoreLock, ANameAnotherMadeFirstIsNotShared) {
  // Whoever else made it could hold it for ever, or let the user's picks
  // in while others of its own change the store.
  struct Row {
    const char* what;
    const wchar_t* security;
    bool mutex;
  };
  const Row rows[] = {
      {"a mutex that belongs to another, open to all", L"O:BAD:(A;;GA;;;WD)", true},
      {"a mutex that lets no one wait for it", L"D:P", true},
      {"an event of the name", L"D:(A;;GA;;;WD)", false},
  };
  ASSERT_FALSE(os::StoreLockName().empty());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const HANDLE squatter = MakeFirst(row.security, row.mutex);
    ASSERT_NE(squatter, nullptr);
    EXPECT_FALSE(OpensToChange());
    CloseHandle(squatter);
    EXPECT_TRUE(OpensToChange());
  }
}

}  // namespace
}  // namespace velmora::vatix
