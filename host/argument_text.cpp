/*
 * Builds one command text from the arguments: each is copied, given a "Z:" prefix when it names an
 * existing absolute path, put in double quotes when it holds a space or comma, and joined after a
 * single space.
 */
#include "host/argument_text.h"

#include <algorithm>

#include "platform/char_class.h"

namespace velmora::vatix {

std::u16string JoinArguments(
    const std::vector<std::u16string>& arguments,
    const std::function<bool(std::u16string_view path)>& isExistingAbsolutePath) {
  std::u16string joined;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::u16string text = arguments[i];
    if (isExistingAbsolutePath) {
      // The prefix goes after a leading "@", so "@/tmp/list" becomes "@Z:/tmp/list".
      const size_t at = text.starts_with(u'@') ? 1 : 0;
      const std::u16string_view path = std::u16string_view(text).substr(at);
      if (path.starts_with(u'/') && isExistingAbsolutePath(path)) text.insert(at, u"Z:");
    }
    if (std::any_of(text.begin(), text.end(), [](char16_t c) { return IsSpace(c) || c == u','; })) {
      text = u'"' + text + u'"';
    }
    if (i > 0) joined += u' ';
    joined += text;
  }
  return joined;
}

}  // namespace velmora::vatix
