/*
 * Range checks that accept a value or report the allowed range through ReportError and refuse it;
 * the code-page check returns the index itself, so callers test its sign for failure.
 */
#include "commands/argument_limits.h"

#include "abi/limits.h"
#include "engine/code_pages.h"
#include "engine/history_store.h"
#include "format/tabs_and_marks.h"
#include "report/error_prefix.h"

namespace velmora::vatix {

bool RememberedCountInRange(uint32_t count) {
  if (count <= kHistoryLength) return true;
  ReportError(u"n must be 0 - %u\r\n", kHistoryLength);
  return false;
}

bool TabSizeInRange(uint32_t tabSize) {
  if (tabSize <= kMaxTabSize) return true;
  ReportError(u"Tab size must be 0 - %u\r\n", kMaxTabSize);
  return false;
}

bool WidthInRange(uint32_t width) {
  // For example, 0 and 40 pass, while 39 and 257 are refused.
  if (IsWrappingWidth(width)) return true;
  ReportError(u"Width must be 0 or %u - %u\r\n", kMinWidth, kMaxWidth);
  return false;
}

int SupportedCodePageIndex(uint32_t codePage) {
  const int index = CodePageIndex(codePage);
  if (index < 0) ReportError(u"Code page %u not supported\r\n", codePage);
  return index;
}

}  // namespace velmora::vatix
