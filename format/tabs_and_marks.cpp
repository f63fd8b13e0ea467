#include "format/tabs_and_marks.h"

#include <algorithm>
#include <string_view>

#include "format/scratch_line.h"

namespace velmora::vatix {

namespace {

// Text after an attribution mark counts from this column on.
constexpr int kColumnAfterAttributionMark = 3;

// A blank line, an indent of twenty spaces and the dash.
constexpr std::u16string_view kTypographicSetOff = u"\u00B6\u00B6                    \u2014 ";
constexpr std::u16string_view kPlainSetOff = u"\u00B6\u00B6                    -- ";

bool IsMark(char16_t c) { return c == kAttributionMark || c == kLineBreakMark; }

// A text's characters once its marks are CR LF.
size_t WithLineBreaks(std::u16string_view text) {
  return text.size() + size_t(std::count_if(text.begin(), text.end(), IsMark));
}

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

int HideAttribution(char16_t* line) {
  if (!line) return 0;
  // Compacts in place: text before an attribution has no mark left in it,
  // so the scan can go on after the removed part instead of starting over.
  char16_t* out = line;
  const char16_t* in = line;
  while (*in) {
    if (*in != kAttributionMark) {
      *out++ = *in++;
      continue;
    }
    const char16_t* close = in + 1;
    while (*close && *close != kLineBreakMark) ++close;
    if (!*close) break;  // the attribution runs to the end of the line
    in = close + 1;
  }
  *out = 0;
  return 0;
}

int SetOffAttribution(char16_t* line, int typographic) {
  if (!line) return -1;
  const std::u16string_view setOff = typographic ? kTypographicSetOff : kPlainSetOff;
  ScratchLine result;
  for (const char16_t* p = line; *p; ++p) {
    if (*p == kAttributionMark) {
      result.Append(setOff.data(), int(setOff.size()));
    } else {
      result.Append(*p);
    }
  }
  result.CopyTo(line);
  return 0;
}

int MarksToNewlines(char16_t* line) {
  if (!line) return -1;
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

size_t ShownLength(std::u16string_view line) {
  const size_t setOff = std::max(WithLineBreaks(kTypographicSetOff), WithLineBreaks(kPlainSetOff));
  const size_t attributions = size_t(std::count(line.begin(), line.end(), kAttributionMark));
  return WithLineBreaks(line) + attributions * (setOff - 2);
}

}  // namespace velmora::vatix
