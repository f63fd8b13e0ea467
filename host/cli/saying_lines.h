// Every numbered line of a sayings file, decoded and numbered as a pick
// reads and numbers them, in one pass over the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/exit_status.h"

namespace velmora::vatix {

// Calls visit with each line's number (as --line takes it) and its text,
// cut where a pick cuts it. codePageIndex decodes single-byte files. Gives
// kSuccess (an empty file has no lines), or kUnreadable after a failure,
// which the decoder has reported, a file changed while it was read included.
ExitStatus ReadSayingLines(
    const std::u16string& name, int codePageIndex,
    const std::function<void(uint32_t number, std::u16string_view line)>& visit);

// The number of lines a pick chooses among (at most kMaxIndexedLines).
// False after a failure, which the engine has reported.
bool CountSayings(const std::u16string& name, uint32_t& count);

// Their texts, each as a pick reads it, single-byte files in the first
// supported code page. False after a failure, which the engine has reported.
bool ReadSayings(const std::u16string& name, std::vector<std::u16string>& lines);

}  // namespace velmora::vatix
