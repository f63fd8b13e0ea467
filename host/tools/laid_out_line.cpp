#include "host/tools/laid_out_line.h"

#include "abi/limits.h"
#include "format/shown_line.h"
#include "platform/utf.h"

namespace velmora::vatix {

std::u16string LaidOutLine(std::u16string_view line, const LineLayout& layout) {
  // Static, as the plugin's: the layout works in a buffer of a picked
  // line's size, and a match lays out many.
  static char16_t buffer[MAX_ARG_LEN];
  Copy16(buffer, MAX_ARG_LEN, line);
  LayOutLine(buffer, layout);
  return buffer;
}

}  // namespace velmora::vatix
