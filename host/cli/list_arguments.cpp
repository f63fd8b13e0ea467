#include "host/cli/list_arguments.h"

#include "host/base/system_reason.h"
#include "host/lines/argument_text.h"
#include "platform/handles.h"
#include "platform/platform.h"

namespace velmora::vatix {

int CheckListArguments(const std::vector<std::u16string>& arguments, std::u16string& error) {
  for (const std::u16string& word : arguments) {
    if (!word.starts_with(u'@') || !NamesFile(word)) continue;
    FileAttributes attributes;
    if (Platform().readAttributes(word.c_str(), &attributes)) continue;
    const std::u16string list = word.substr(1);
    if (Platform().readAttributes(list.c_str(), &attributes) && attributes.isDirectory) {
      error = u"cannot read the list \"" + list + u"\": it is a folder";
      return kUnreadableList;
    }
    uint32_t code = 0;
    const UniqueFile file(Platform().openRead(list.c_str(), &code));
    if (!file) {
      error = u"cannot read the list \"" + list + u"\": " + SystemReason(code);
      return kUnreadableList;
    }
  }
  return 0;
}

}  // namespace velmora::vatix
