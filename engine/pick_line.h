// Picking one line of a sayings file.
#pragma once

#include <cstdint>

namespace velmora::vatix {

inline constexpr uint32_t kNoLineNumber = 0xFFFFFFFF;

// The last line chosen at random with recording on; -1 until then.
extern int32_t LastLineNumber;

// Reads one line of the file into line (MAX_ARG_LEN characters, may be the
// memory of fileName): the explicit lineNumber when it is below the number
// of non-blank lines, else a random one that avoids the file's n most recent
// picks. Returns 0, 2 after a reported failure, -1 for a missing argument.
int PickLine(const char16_t* fileName, char16_t* line, int32_t n, int biased, int record,
             uint32_t lineNumber, int codePageIndex);

}  // namespace velmora::vatix
