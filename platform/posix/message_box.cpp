#include <string>

#include "platform/os.h"

namespace velmora::vatix::os {

// No message boxes here: the title and text go to standard output, with
// the system's line ends.
void ShowMessage(const char16_t* text, const char16_t* title) {
  std::u16string shown = title;
  shown += u"\n\n";
  for (const char16_t* c = text; *c; ++c) {
    if (c[0] != u'\r' || c[1] != u'\n') shown += *c;
  }
  if (shown.back() != u'\n') shown += u'\n';
  WriteConsoleText(StdHandle(StdStream::kOutput), shown.data(), shown.size());
}

}  // namespace velmora::vatix::os
