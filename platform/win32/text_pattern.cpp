#include "platform/text_pattern.h"

namespace velmora::vatix {

// The Windows C library has no regular expressions, and the Windows build
// is the plugin's: its test host leaves matching to the Linux program.
struct TextPattern::Compiled {};

TextPattern::TextPattern() = default;
TextPattern::~TextPattern() = default;

bool TextPattern::Compile(std::u16string_view, bool, std::u16string& error) {
  error = u"matching sayings is not available in this build";
  return false;
}

bool TextPattern::Matches(std::u16string_view) const { return false; }

}  // namespace velmora::vatix
