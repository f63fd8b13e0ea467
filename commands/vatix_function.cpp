/*
 * Parses an argument string into a file name and up to five numeric options, picks a line from
 * that file into the same buffer, then formats that line in place. ReadOptions fills
 * FunctionOptions in argument order and stops at the first bad value, leaving the rest at their
 * defaults. FormatLine then applies tab expansion, quote and attribution handling, wrapping and
 * mark conversion, always in that order. Every failure comes back as a negative result, and 0
 * means the buffer holds the formatted line.
 */
#include <cstdint>

#include "commands/argument_limits.h"
#include "commands/features.h"
#include "commands/system_code_page.h"
#include "engine/history_store.h"
#include "engine/pick_line.h"
#include "format/tabs_and_marks.h"
#include "format/typographic_quotes.h"
#include "format/word_wrap.h"
#include "parsing/parse_args.h"
#include "parsing/parse_number.h"
#include "report/error_prefix.h"

namespace velmora::vatix {

namespace {

constexpr int kArgumentError = -1;
constexpr int kFunctionParseFlags = kSplitOnComma | kUpperCase;
constexpr uint32_t kDefaultTabSizeWhenWrapping = 4;

// Bits of the flags argument.
constexpr uint32_t kBiased = 0x001;
constexpr uint32_t kHideAttributions = 0x080;
constexpr uint32_t kTypographic = 0x100;
constexpr uint32_t kMarksToNewlines = 0x200;

enum Argument { kFile, kRemembered, kFlags, kWidth, kTabSize, kCodePage };

struct FunctionOptions {
  uint32_t remembered = kDefaultRemembered;
  uint32_t flags = 0;
  uint32_t width = 0;
  uint32_t tabSize = 0;
  int codePageIndex = 0;
};

// A zero-length token counts as absent, so that option keeps its default.
bool Present(Argument argument) { return ArgTable.lengths[argument] != 0; }
const char16_t* Text(Argument argument) { return ArgTable.tokens[argument]; }

// Reads a present argument; reports it with badNumber when it is no number.
bool ReadNumber(Argument argument, const char16_t* badNumber, uint32_t* value) {
  if (ParseNumber(Text(argument), value) == 0) return true;
  ReportError(badNumber, Text(argument));
  return false;
}

// Arguments 2 to 6, in their order; the first error ends the reading.
bool ReadOptions(FunctionOptions& options) {
  uint32_t value = 0;
  if (Present(kRemembered)) {
    if (!ReadNumber(kRemembered, u"Invalid n: \"%s\"\r\n", &options.remembered)) return false;
    if (!RememberedCountInRange(options.remembered)) return false;
  }
  if (Present(kFlags) && !ReadNumber(kFlags, u"Invalid flags: \"%s\"\r\n", &options.flags)) {
    return false;
  }
  if (Present(kWidth)) {
    if (!ReadNumber(kWidth, u"Invalid width: \"%s\"\r\n", &options.width)) return false;
    if (!WidthInRange(options.width)) return false;
    // Wrapping brings a tab size of 4, and a tab-size argument read afterwards overrides it: width
    // 60 alone expands tabs to 4 columns, while width 0 leaves the tab size at 0.
    if (options.width != 0) options.tabSize = kDefaultTabSizeWhenWrapping;
  }
  if (Present(kTabSize)) {
    if (!ReadNumber(kTabSize, u"Invalid tab size: \"%s\"\r\n", &options.tabSize)) return false;
    if (!TabSizeInRange(options.tabSize)) return false;
  }
  if (Present(kCodePage)) {
    if (!ReadNumber(kCodePage, u"Bad code page \"%s\"\r\n", &value)) return false;
    // A negative index ends the reading with an error.
    options.codePageIndex = SupportedCodePageIndex(value);
    if (options.codePageIndex < 0) return false;
  } else {
    // Without the argument, the system's code page index is used.
    options.codePageIndex = SystemCodePageIndex();
  }
  return true;
}

void FormatLine(char16_t* line, const FunctionOptions& options) {
  // Tabs are expanded before WordWrap runs, so wrapping sees the expanded text; the last argument
  // tells ExpandTabs whether wrapping follows.
  ExpandTabs(line, int(options.tabSize), options.width != 0);
  if (options.flags & kTypographic) TypographicQuotes(line);
  if (options.flags & kHideAttributions) HideAttribution(line);
  if (options.width != 0) {
    // Runs only when wrapping, and is told whether typographic quotes were applied.
    SetOffAttribution(line, (options.flags & kTypographic) != 0);
    WordWrap(line, int(options.width));
  }
  if (options.flags & kMarksToNewlines) MarksToNewlines(line);
}

}  // namespace

int VatixFunction(char16_t* buffer) {
  // A null buffer fails without any report.
  if (!buffer) return kArgumentError;
  // An overflow has been reported; the arguments it cut off would silently
  // become their defaults.
  if (ParseArgs(buffer, kFunctionParseFlags) < 0) return kArgumentError;
  if (!Present(kFile)) {
    ReportError(u"Missing filename\r\n");
    return kArgumentError;
  }
  FunctionOptions options;
  if (!ReadOptions(options)) return kArgumentError;
  // The tokens live in ArgTable, so the buffer is free to take the line.
  if (const int result = PickLine({.fileName = Text(kFile),
                                   .line = buffer,
                                   .remembered = int32_t(options.remembered),
                                   .biased = (options.flags & kBiased) != 0,
                                   .record = true,
                                   .codePageIndex = options.codePageIndex})) {
    // Positive PickLine results are negated, so 2 becomes -2 and callers see every failure as
    // negative.
    return result > 0 ? -result : result;
  }
  FormatLine(buffer, options);
  return 0;
}

}  // namespace velmora::vatix
