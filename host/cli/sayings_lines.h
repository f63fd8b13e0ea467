// The numbered lines of a sayings file as a pick reads them, for the host's
// own choices: how many there are, and their texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::vatix {

// The number of lines a pick chooses among (at most kMaxIndexedLines).
// False after a failure, which the engine has reported.
bool CountSayings(const std::u16string& name, uint32_t& count);

// Their texts, each as a pick reads it (at most MAX_ARG_LEN - 1
// characters), single-byte files in the first supported code page.
bool ReadSayings(const std::u16string& name, std::vector<std::u16string>& lines);

}  // namespace velmora::vatix
