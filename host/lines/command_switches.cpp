/*
 * Holds the table of the VATIX switches and answers whether a piece of a word between two slashes
 * matches one of them. CommandSwitches hands the whole table out as a span. IsSwitchPiece walks
 * the same rows in order, ignoring letter case.
 */
#include "host/lines/command_switches.h"

#include "platform/char_class.h"

namespace velmora::vatix {

namespace {

// IsSwitchPiece treats rows with an empty value name as flags, which must match a piece whole. It
// treats the others as a prefix that may be followed by a value.
constexpr CommandSwitch kSwitches[] = {
    {u"/?", u"", u"", 0, u"the command's help"},
    {u"/??", u"", u"", 0, u"the command's help and version"},
    {u"/B", u"", u"biased", u'B', u"choose lines near the start more often"},
    {u"/H", u"", u"hide-attribution", u'H', u"leave attributions out"},
    {u"/LF", u"", u"blank-line", 0, u"write an empty line first"},
    {u"/NB", u"", u"no-bom", 0, u"no byte-order mark on redirected output"},
    {u"/NC", u"", u"no-conversion", 0, u"no attribution layout, wrapping or breaks"},
    {u"/Q", u"", u"quotes", u'q', u"typographic quotes and apostrophes"},
    {u"/N", u"N", u"avoid", u'n', u"avoid the N latest picks of the file"},
    {u"/T", u"SIZE", u"tab-size", u't', u"tab stops every SIZE columns"},
    {u"/W", u"WIDTH", u"width", u'w', u"wrap at WIDTH columns (0: no wrapping)"},
    {u"/CP", u"CODEPAGE", u"code-page", 0, u"code page of single-byte files"},
    {u"/#", u"LINE", u"line", u'l', u"show line LINE (from 0), record nothing"},
};

}  // namespace

std::span<const CommandSwitch> CommandSwitches() { return kSwitches; }

bool IsSwitchPiece(std::u16string_view piece) {
  for (const CommandSwitch& row : kSwitches) {
    // Dropping the leading "/" lets the name compare with a piece taken from between slashes, so
    // "/CP" gives "CP".
    const std::u16string_view name = row.slash.substr(1);
    if (row.valueName.empty()) {
      if (EqualIgnoringCase(piece, name)) return true;
      continue;
    }
    if (piece.size() < name.size() || !EqualIgnoringCase(piece.substr(0, name.size()), name)) {
      continue;
    }
    const std::u16string_view rest = piece.substr(name.size());
    // With "W" and the piece "w80", rest is "80" and starts with a digit, so the piece matches.
    // With "width", rest is "idth", so it does not.
    if (rest.empty() || rest[0] == u':' || rest[0] == u'=' || (rest[0] >= u'0' && rest[0] <= u'9'))
      return true;
  }
  return false;
}

}  // namespace velmora::vatix
