/*
 * Answers the host's help and usage requests for the plugin's four names, showing help in a
 * message box and copying usage into the host's buffer.
 */
#include "plugin/help.h"

#include "platform/char_class.h"
#include "platform/platform.h"
#include "platform/utf.h"
#include "plugin/core/help_texts.h"
#include "plugin/abi/limits.h"

namespace velmora::vatix {

int Help(const char16_t* name) {
  if (!name) return 0;
  char16_t text[MAX_ARG_LEN] = {};
  if (EqualIgnoringCase(name, u"vatix")) {
    // Joined in the buffer itself: nothing here may throw towards the host.
    Copy16(text, MAX_ARG_LEN, CommandIntroText);
    // The usage text starts where the intro ends, so the two read as one text, and the second copy
    // gets only the room left.
    const size_t introLength = Length16(text);
    Copy16(text + introLength, MAX_ARG_LEN - introLength, CommandUsageText);
  } else if (EqualIgnoringCase(name, u"@vatix")) {
    Copy16(text, MAX_ARG_LEN, FunctionHelpText);
  } else if (EqualIgnoringCase(name, u"_lastvline")) {
    Copy16(text, MAX_ARG_LEN, LastVLineHelpText);
  } else if (EqualIgnoringCase(name, u"_lastvatix")) {
    Copy16(text, MAX_ARG_LEN, LastVatixHelpText);
  } else {
    return 0;
  }
  // Returning 1 tells the host the name was handled.
  Platform().showMessage(text, u"Vatix Plugin Help");
  return 1;
}

int Usage(const char16_t* name, char16_t* buffer) {
  // A null name or buffer returns 0 before anything is touched.
  if (!name || !buffer || !EqualIgnoringCase(name, u"vatix")) return 0;
  Copy16(buffer, kUsageBufferLength, CommandUsageText);
  return 1;
}

}  // namespace velmora::vatix
