// The lines of a batch file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::vatix {

// UTF-16LE when the bytes start with its byte-order mark, else UTF-8 (its
// byte-order mark skipped). Lines end in LF or CR LF; a last line without
// one counts too.
std::vector<std::u16string> SplitBatchLines(std::string_view bytes);

// False with the system's reason in error when the file cannot be read.
bool ReadBatchFile(const std::u16string& name, std::vector<std::u16string>& lines,
                   std::u16string& error);

}  // namespace velmora::vatix
