// The lock that makes each change of the per-user store one step among the
// user's processes.
#pragma once

#include <windows.h>

#include <string>

namespace velmora::vatix::os {

// The name of the user's lock, a mutex; empty when the user is unknown.
std::wstring StoreLockName();

// Takes the user's store lock, waiting a second at most for another holder
// to let go; null when it cannot be had, and the store must then not be
// changed.
HANDLE LockStore();
void UnlockStore(HANDLE lock);

}  // namespace velmora::vatix::os
