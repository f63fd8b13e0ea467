#include "platform/win32/store_lock.h"

#include <aclapi.h>
#include <sddl.h>

namespace velmora::vatix::os {

namespace {

// A pick holds the lock for milliseconds; a holder that keeps it longer is
// stuck, and the pick goes on without the store instead of hanging.
constexpr DWORD kLockWaitMs = 1000;

// The user the process runs as.
class User {
 public:
  User() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return;
    DWORD size = 0;
    found_ = GetTokenInformation(token, TokenUser, &user_, sizeof user_, &size);
    CloseHandle(token);
  }
  PSID Sid() const { return found_ ? user_.token.User.Sid : nullptr; }

 private:
  union {
    TOKEN_USER token;
    BYTE bytes[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  } user_;
  bool found_ = false;
};

// The text of a SID ("S-1-5-21-..."); empty when it cannot be made.
std::wstring SidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return {};
  std::wstring copy(text);
  LocalFree(text);
  return copy;
}

// Whether the object belongs to the user: any other user of the session
// can make an object of the name first, to hold it or to share it.
bool OwnedBy(HANDLE object, PSID user) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                      nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const bool owned = owner && EqualSid(owner, user);
  LocalFree(descriptor);
  return owned;
}

// In the session's namespace, with the user's SID: each user of the session
// has a lock of their own.
std::wstring LockName(const std::wstring& sid) { return L"Local\\Vatix store " + sid; }

// The user's mutex, made if missing: owned by the user, and open to the
// user alone.
HANDLE UserMutex(PSID user) {
  const std::wstring sid = SidText(user);
  if (sid.empty()) return nullptr;
  const std::wstring security = L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")";
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, nullptr, FALSE};
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
          security.c_str(), SDDL_REVISION_1, &attributes.lpSecurityDescriptor, nullptr)) {
    return nullptr;
  }
  HANDLE mutex = CreateMutexExW(&attributes, LockName(sid).c_str(), 0, SYNCHRONIZE | READ_CONTROL);
  LocalFree(attributes.lpSecurityDescriptor);
  if (mutex && !OwnedBy(mutex, user)) {
    CloseHandle(mutex);
    return nullptr;
  }
  return mutex;
}

}  // namespace

std::wstring StoreLockName() {
  const User user;
  const std::wstring sid = user.Sid() ? SidText(user.Sid()) : std::wstring();
  return sid.empty() ? sid : LockName(sid);
}

HANDLE LockStore() {
  const User user;
  if (!user.Sid()) return nullptr;
  const HANDLE mutex = UserMutex(user.Sid());
  if (!mutex) return nullptr;
  switch (WaitForSingleObject(mutex, kLockWaitMs)) {
    case WAIT_OBJECT_0:
    // A holder that ended in the middle of a pick leaves whole values: the
    // registry writes each at once.
    case WAIT_ABANDONED:
      return mutex;
    default:
      CloseHandle(mutex);
      return nullptr;
  }
}

void UnlockStore(HANDLE lock) {
  if (!lock) return;
  ReleaseMutex(lock);
  CloseHandle(lock);
}

}  // namespace velmora::vatix::os
