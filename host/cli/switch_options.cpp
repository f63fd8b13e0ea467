/*
 * Holds the table of GNU options for VATIX's switches, one row each, and hands it out in the order
 * --help lists it. A letter of 0 gives a row no short option, and only rows with a fifth field,
 * the value's name, take a value.
 */
#include "host/cli/switch_options.h"

namespace velmora::vatix {

namespace {

constexpr SwitchOption kOptions[] = {
    {VatixSwitch::kBiased, u"biased", u'B', u"choose lines near the start more often"},
    {VatixSwitch::kHideAttributions, u"hide-attribution", u'H', u"leave attributions out"},
    {VatixSwitch::kLeadingLineFeed, u"blank-line", 0, u"write an empty line first"},
    {VatixSwitch::kNoByteOrderMark, u"no-bom", 0, u"no byte-order mark on redirected output"},
    {VatixSwitch::kNoConversion, u"no-conversion", 0, u"no attribution layout, wrapping or breaks"},
    {VatixSwitch::kTypographicQuotes, u"quotes", u'q', u"typographic quotes and apostrophes"},
    {VatixSwitch::kRememberedCount, u"avoid", u'n', u"avoid the N latest picks of the file", u"N"},
    {VatixSwitch::kTabSize, u"tab-size", u't', u"tab stops every SIZE columns", u"SIZE"},
    {VatixSwitch::kWidth, u"width", u'w', u"wrap at WIDTH columns (0: no wrapping)", u"WIDTH"},
    {VatixSwitch::kCodePage, u"code-page", 0, u"code page of single-byte files", u"CODEPAGE"},
    {VatixSwitch::kLineNumber, u"line", u'l', u"show line LINE (from 0), record nothing", u"LINE"},
};

}  // namespace

// The span views the constexpr array itself, which lives as long as the program.
std::span<const SwitchOption> SwitchOptions() { return kOptions; }

}  // namespace velmora::vatix
