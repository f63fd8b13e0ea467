#include "host/cli/collection_arguments.h"

#include <algorithm>

#include "abi/vatix_switches.h"
#include "host/base/environment_value.h"
#include "host/cli/default_collection.h"
#include "host/cli/folder_choice.h"
#include "host/cli/program_arguments.h"
#include "host/lines/argument_text.h"
#include "platform/char_class.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

bool IsFolder(const std::u16string& name) {
  FileAttributes attributes;
  return Platform().readAttributes(name.c_str(), &attributes) && attributes.isDirectory;
}

// A list file's lines are chosen inside the plugin, and "-" is standard input.
bool NamesFolder(const std::u16string& word) {
  return word != u"-" && !word.starts_with(u'@') && NamesFile(word) && IsFolder(word);
}

// Whether a word of switches holds a help switch, "/?" or "/??": each "/"
// starts a switch, as the plugin splits them.
bool AsksForHelp(const std::u16string& word) {
  if (!word.starts_with(u'/')) return false;
  for (size_t start = 0; start != std::u16string::npos;) {
    const size_t end = word.find(u'/', start + 1);
    const VatixSwitchForm* form = FindVatixSwitch(UpperCased(word.substr(start, end - start)));
    if (form && (form->id == VatixSwitch::kHelp || form->id == VatixSwitch::kHelpWithVersion)) {
      return true;
    }
    start = end;
  }
  return false;
}

}  // namespace

int ChooseCollectionFiles(std::vector<std::u16string>& arguments, std::u16string& error) {
  for (std::u16string& word : arguments) {
    if (NamesFolder(word) && !ChooseFromFolder(word, word, error)) return kNoFileInFolder;
  }
  if (std::any_of(arguments.begin(), arguments.end(), NamesFile)) return 0;
  std::u16string folder = EnvironmentValue(u"VATIX");
  if (folder.empty()) {
    if (ReadsStandardInput(arguments)) return 0;
    if (!FindDefaultCollection(folder, error)) {
      if (std::none_of(arguments.begin(), arguments.end(), AsksForHelp))
        return kNoDefaultCollection;
      error.clear();
      return 0;
    }
  } else if (!IsFolder(folder)) {
    return 0;  // VATIX reads a file named by the variable itself
  }
  std::u16string file;
  if (!ChooseFromFolder(folder, file, error)) return kNoFileInFolder;
  arguments.push_back(file);
  return 0;
}

}  // namespace velmora::vatix
