#include "host/cli/list_arguments.h"

#include <vector>

#include "abi/limits.h"
#include "host/base/system_reason.h"
#include "host/cli/collection_files.h"
#include "host/lines/argument_text.h"
#include "platform/handles.h"
#include "platform/platform.h"

namespace velmora::vatix {

ExitStatus CheckListArguments(const std::vector<std::u16string>& arguments, std::u16string& error) {
  for (const std::u16string& word : arguments) {
    // A lone "@" names no list: it is the file of that name.
    if (!word.starts_with(u'@') || word.size() == 1 || !NamesFile(word)) continue;
    FileAttributes attributes;
    if (Platform().readAttributes(word.c_str(), &attributes)) continue;
    const std::u16string list = word.substr(1);
    if (IsFolder(list)) {
      error = u"cannot read the list \"" + list + u"\": it is a folder";
      return kUnreadable;
    }
    // Typed by the user, the name is spelled as it is meant: among files
    // that differ in letter case only, it is the one spelled so.
    std::vector<char16_t> trueName(kTrueNameLength);
    const char16_t* opened =
        Platform().trueName(list.c_str(), true, trueName.data(), kTrueNameLength) ? trueName.data()
                                                                                  : list.c_str();
    uint32_t code = 0;
    const UniqueFile file(Platform().openRead(opened, &code));
    if (!file) {
      error = u"cannot read the list \"" + list + u"\": " + SystemReason(code);
      return kUnreadable;
    }
  }
  return kSuccess;
}

}  // namespace velmora::vatix
