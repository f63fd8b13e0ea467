// Picking one line of a sayings file.
#pragma once

#include <cstdint>

#include "engine/history_store.h"

namespace velmora::vatix {

inline constexpr uint32_t kNoLineNumber = 0xFFFFFFFF;

// The last line chosen at random with recording on; -1 until then.
extern int32_t LastLineNumber;

// What one pick reads and how.
struct PickRequest {
  const char16_t* fileName = nullptr;
  char16_t* line = nullptr;                 // MAX_ARG_LEN characters; may be fileName's memory
  int32_t remembered = kDefaultRemembered;  // recent picks avoided; out of range: the default
  bool biased = false;                      // the host's bias toward low ranks
  bool record = false;                      // add the pick to the file's history
  uint32_t lineNumber = kNoLineNumber;      // read this line when the file has it
  int codePageIndex = 0;                    // for single-byte files
};

// Reads one line of the file into the request's line: the explicit line
// number when it is below the number of non-blank lines, else a random one
// that avoids the file's remembered most recent picks. Returns 0, 2 after a
// reported failure, -1 for a missing name or buffer.
int PickLine(const PickRequest& request);

}  // namespace velmora::vatix
