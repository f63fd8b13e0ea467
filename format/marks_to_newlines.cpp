/*
 * Turns each line-break mark and attribution mark into CR LF, built in a ScratchLine so that a
 * line grown past capacity is cut to fit.
 */
#include "format/scratch_line.h"
#include "format/tabs_and_marks.h"

namespace velmora::vatix {

int MarksToNewlines(char16_t* line) {
  if (!line) return -1;
  // An empty line is left as it is and counts as success.
  if (!line[0]) return 0;
  ScratchLine result;
  for (const char16_t* p = line; *p; ++p) {
    if (*p == kLineBreakMark || *p == kAttributionMark) {
      result.Append(u'\r');
      result.Append(u'\n');
    } else {
      result.Append(*p);
    }
  }
  result.CopyTo(line);
  return 0;
}

}  // namespace velmora::vatix
