// The switches of the command VATIX: the names the plugin reads and the
// host hands it, and which of them take a value.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace velmora::vatix {

// In the order of the rows of kVatixSwitchForms.
enum class VatixSwitch {
  kHelp,
  kHelpWithVersion,
  kBiased,
  kHideAttributions,
  kLeadingLineFeed,
  kNoByteOrderMark,
  kNoConversion,
  kTypographicQuotes,
  kRememberedCount,
  kTabSize,
  kWidth,
  kCodePage,
  kLineNumber,
};

struct VatixSwitchForm {
  VatixSwitch id;
  std::u16string_view slash;  // "/W"
  bool takesValue;            // a number after the name and at most one ":" or "=": "/W:60"
};

// A switch without a value is its whole token, one with a value the start
// of it; those without come first, so that "/NB" is not read as "/N".
inline constexpr VatixSwitchForm kVatixSwitchForms[] = {
    {VatixSwitch::kHelp, u"/?", false},
    {VatixSwitch::kHelpWithVersion, u"/??", false},
    {VatixSwitch::kBiased, u"/B", false},
    {VatixSwitch::kHideAttributions, u"/H", false},
    {VatixSwitch::kLeadingLineFeed, u"/LF", false},
    {VatixSwitch::kNoByteOrderMark, u"/NB", false},
    {VatixSwitch::kNoConversion, u"/NC", false},
    {VatixSwitch::kTypographicQuotes, u"/Q", false},
    {VatixSwitch::kRememberedCount, u"/N", true},
    {VatixSwitch::kTabSize, u"/T", true},
    {VatixSwitch::kWidth, u"/W", true},
    {VatixSwitch::kCodePage, u"/CP", true},
    {VatixSwitch::kLineNumber, u"/#", true},
};

// The switch an upper-cased token names, or null: "/NB", "/N:5".
constexpr const VatixSwitchForm* FindVatixSwitch(std::u16string_view token) {
  for (const VatixSwitchForm& form : kVatixSwitchForms) {
    if (form.takesValue ? token.starts_with(form.slash) : token == form.slash) return &form;
  }
  return nullptr;
}

constexpr const VatixSwitchForm& FormOf(VatixSwitch id) { return kVatixSwitchForms[size_t(id)]; }

// Each row stands at its switch's place, and its own name finds it.
static_assert([] {
  for (size_t k = 0; k < std::size(kVatixSwitchForms); ++k) {
    const VatixSwitchForm& form = kVatixSwitchForms[k];
    if (size_t(form.id) != k || FindVatixSwitch(form.slash) != &form) return false;
  }
  return true;
}());

}  // namespace velmora::vatix
