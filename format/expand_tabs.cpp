#include "format/scratch_line.h"
#include "format/tabs_and_marks.h"

namespace velmora::vatix {

namespace {
constexpr int kMaxTabSize = 20;
// Text after an attribution mark counts from this column on.
constexpr int kColumnAfterAttributionMark = 3;
}  // namespace

int ExpandTabs(char16_t* line, int tabSize, int breakMarkFlag) {
  if (!line || tabSize < 1 || tabSize > kMaxTabSize || !line[0]) return -1;
  ScratchLine result;
  int column = 0;
  bool sawTab = false;
  for (const char16_t* p = line; *p; ++p) {
    const char16_t c = *p;
    if (c == u'\t') {
      const int fill = tabSize - column % tabSize;
      for (int i = 0; i < fill; ++i) result.Append(u' ');
      // Spaces dropped at the capacity limit still move the column on.
      column += fill;
      sawTab = true;
      continue;
    }
    if (!result.Full()) {
      result.Append(c);
      ++column;
    }
    if (c == u'\r' || c == u'\n' || (c == kLineBreakMark && breakMarkFlag)) {
      column = 0;
    } else if (c == kAttributionMark) {
      column = kColumnAfterAttributionMark;
    }
  }
  if (sawTab) result.CopyTo(line);
  return 0;
}

}  // namespace velmora::vatix
