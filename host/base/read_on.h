// Reading a file into memory, as much of it as is wanted.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace velmora::vatix {

// The first read of ReadOn where the caller names none.
inline constexpr uint32_t kFirstRead = 4096;

// Reads on from the end of bytes to the file's end, or until bytes holds
// most. Reads start at firstRead bytes and double, up to 64 KiB a read: a
// record of a hundred bytes touches one page, not a block's. False, with
// the system's code in error, when a read fails; bytes keeps what came.
bool ReadOn(OsFile* file, std::string& bytes, uint64_t most, uint32_t& error,
            uint32_t firstRead = kFirstRead);

}  // namespace velmora::vatix
