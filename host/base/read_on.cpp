/*
 * Reads a file into a string in growing chunks, stopping at its end, at the cap, or on a failed
 * read.
 */
#include "host/base/read_on.h"

#include <algorithm>

namespace velmora::vatix {

namespace {

constexpr uint32_t kReadBlock = 65536;

}  // namespace

bool ReadOn(OsFile* file, std::string& bytes, uint64_t most, uint32_t& error, uint32_t firstRead) {
  for (uint64_t size = firstRead; bytes.size() < most;
       size = std::min<uint64_t>(2 * size, kReadBlock)) {
    const size_t start = bytes.size();
    // Each read is also capped by the room left below most; from 4096, reads go 4096, 8192, and so
    // on up to 65536 each.
    const uint32_t chunk = uint32_t(std::min<uint64_t>(size, most - start));
    bytes.resize(start + chunk);
    uint32_t got = 0;
    const bool read = Platform().readBlock(file, bytes.data() + start, chunk, &got, &error);
    bytes.resize(start + got);
    if (!read) return false;
    if (got == 0) break;
  }
  return true;
}

}  // namespace velmora::vatix
