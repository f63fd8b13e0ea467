/*
 * Matches a piece of a path against the VATIX switch forms of the shared table, in table order and
 * ignoring letter case. This lets a piece be read as a switch rather than as a folder name.
 */
#include "host/lines/switch_pieces.h"

#include "abi/vatix_switches.h"
#include "platform/char_class.h"

namespace velmora::vatix {

bool IsSwitchPiece(std::u16string_view piece) {
  for (const VatixSwitchForm& form : kVatixSwitchForms) {
    const std::u16string_view name = form.slash.substr(1);
    if (!form.takesValue) {
      if (EqualIgnoringCase(piece, name)) return true;
      continue;
    }
    if (piece.size() < name.size() || !EqualIgnoringCase(piece.substr(0, name.size()), name)) {
      continue;
    }
    const std::u16string_view rest = piece.substr(name.size());
    if (rest.empty() || rest[0] == u':' || rest[0] == u'=' || (rest[0] >= u'0' && rest[0] <= u'9'))
      return true;
  }
  return false;
}

}  // namespace velmora::vatix
