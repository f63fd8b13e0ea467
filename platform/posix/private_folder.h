// Private files where the system makes no nameless ones: a new folder of the
// user's own, and in it a new file whose name goes again at once.
#pragma once

#include <cstdint>
#include <string>

#include "platform/posix/file_descriptor.h"

namespace velmora::vatix::os {

// Opens the folder at path, when it is a folder (no link to one) of this
// user's that no one else may enter or change (mode 0700); an empty
// descriptor with the system's error code otherwise.
FileDescriptor OpenPrivateFolder(const std::string& path, uint32_t* error);

// A new file named name in the folder open as folder, that only this user
// can open, with its name removed at once; an empty descriptor with the
// system's error code when it cannot be made, and then nothing in the
// folder is touched.
FileDescriptor OpenUnnamedIn(int folder, const char* name, uint32_t* error);

}  // namespace velmora::vatix::os
