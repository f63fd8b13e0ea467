/*
 * Checks the value given for a switch option before it reaches the plugin. CheckSwitchValue parses
 * the text as the plugin does, and Accepts applies the switch's range. On refusal, Need words what
 * the switch takes into a message that names the option as the user spelled it.
 */
#include "host/cli/switch_values.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "abi/limits.h"
#include "engine/code_pages.h"
#include "engine/history_store.h"
#include "host/base/decimal.h"
#include "parsing/parse_number.h"

namespace velmora::vatix {

namespace {

std::u16string FromZeroTo(uint32_t most) { return u"a number from 0 to " + Decimal(most); }

// The code pages in increasing order: "437, 737, ... 1258".
std::u16string CodePageList() {
  // A sorted copy, so the list reads in increasing order whatever the order of SupportedCodePages.
  uint32_t pages[kCodePageCount];
  std::copy(std::begin(SupportedCodePages), std::end(SupportedCodePages), pages);
  std::sort(std::begin(pages), std::end(pages));
  std::u16string list;
  // The separator goes only before the second and later pages: 437 then 737 gives "437, 737".
  for (const uint32_t page : pages) list += (list.empty() ? u"" : u", ") + Decimal(page);
  return list;
}

// What the switch takes, for the message.
std::u16string Need(VatixSwitch id) {
  switch (id) {
    case VatixSwitch::kRememberedCount:
      return FromZeroTo(kHistoryLength);
    case VatixSwitch::kTabSize:
      return FromZeroTo(kMaxTabSize);
    case VatixSwitch::kWidth:
      return u"0 or a number from " + Decimal(kMinWidth) + u" to " + Decimal(kMaxWidth);
    case VatixSwitch::kCodePage:
      return u"one of the code pages " + CodePageList();
    default:
      // Reached by kLineNumber, whose every parsed number Accepts takes.
      return u"a line number";
  }
}

bool Accepts(VatixSwitch id, uint32_t number) {
  switch (id) {
    case VatixSwitch::kRememberedCount:
      return number <= kHistoryLength;
    case VatixSwitch::kTabSize:
      return number <= uint32_t(kMaxTabSize);
    case VatixSwitch::kWidth:
      return IsWrappingWidth(number);
    case VatixSwitch::kCodePage:
      return CodePageIndex(number) >= 0;
    default:
      return true;
  }
}

}  // namespace

bool CheckSwitchValue(VatixSwitch id, std::u16string_view spelled, std::u16string_view value,
                      std::u16string& error) {
  // Copied so ParseNumber gets a terminated string; an embedded NUL is refused first, since the
  // copy would otherwise read "5", NUL, "x" as 5.
  const std::u16string text(value);
  uint32_t number = 0;
  // The plugin's own reading of the number: decimal, or hexadecimal after 0x.
  if (text.find(u'\0') == text.npos && ParseNumber(text.c_str(), &number) == 0 &&
      Accepts(id, number)) {
    return true;
  }
  error = std::u16string(spelled) + u" needs " + Need(id) + u", not \"" + text + u"\"";
  return false;
}

}  // namespace velmora::vatix
