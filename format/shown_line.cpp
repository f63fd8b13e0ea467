/*
 * Lays out a picked line in place by running the passes in a fixed order: tabs, quotes,
 * attribution, wrap, then marks into CR LF.
 */
#include "format/shown_line.h"

#include "format/tabs_and_marks.h"
#include "format/typographic_quotes.h"
#include "format/word_wrap.h"

namespace velmora::vatix {

void LayOutLine(char16_t* line, const LineLayout& layout) {
  ExpandTabs(line, int(layout.tabSize), layout.width != 0);
  if (layout.typographicQuotes) TypographicQuotes(line);
  // With noConversion, the attribution and line-break marks stay in the line unwrapped.
  if (layout.noConversion) return;
  if (layout.hideAttributions) {
    HideAttribution(line);
  } else {
    SetOffAttribution(line, layout.typographicQuotes);
  }
  if (layout.width != 0) WordWrap(line, int(layout.width));
  MarksToNewlines(line);
}

}  // namespace velmora::vatix
