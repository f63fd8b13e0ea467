// The switches and the file name of the VATIX command.
#pragma once

#include <cstdint>
#include <optional>

#include "abi/limits.h"
#include "abi/line_layout.h"
#include "engine/pick_line.h"

namespace velmora::vatix {

// The options of one invocation; every call starts from these defaults.
struct CommandOptions {
  bool biased = false;
  bool leadingLineFeed = false;
  bool noByteOrderMark = false;
  int32_t rememberedCount = -1;  // -1: not given
  uint32_t lineNumber = kNoLineNumber;
  LineLayout layout;
  int codePageIndex = -1;  // -1: not given
};

// Reads the tokens of ArgTable from left to right into options and the
// file name (kTrueNameLength characters). Returns the exit code when a help
// switch or an error (reported) ends the command, nothing to carry on.
std::optional<int> ReadSwitches(CommandOptions& options, char16_t* fileName);

}  // namespace velmora::vatix
