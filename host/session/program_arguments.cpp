#include "host/session/program_arguments.h"

#include <algorithm>

#include "abi/limits.h"
#include "host/base/system_reason.h"
#include "host/lines/argument_text.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// The word that stands for standard input, as in other Unix tools.
constexpr std::u16string_view kStandardInput = u"-";
// Added last, so that it wins over any /N given: the saved file's name is
// new each time, and a history of it would only push real files out.
constexpr std::u16string_view kRecordNothing = u"/N:0";
// The exit status for input that cannot be read.
constexpr int kUnreadable = 2;

bool VariableNamesFile() {
  char16_t first[2] = {};
  return Platform().getEnv(u"VATIX", first, 2) > 0;
}

bool ReadsStandardInput(const std::vector<std::u16string>& arguments) {
  if (std::find(arguments.begin(), arguments.end(), kStandardInput) != arguments.end()) {
    return true;
  }
  return Platform().isPipe(Platform().stdHandle(StdStream::kInput)) &&
         std::none_of(arguments.begin(), arguments.end(), NamesFile) && !VariableNamesFile();
}

}  // namespace

ProgramArguments::~ProgramArguments() {
  if (!savedInput_.empty()) Platform().removeSavedInput(savedInput_.c_str());
}

int ProgramArguments::Make(const std::vector<std::u16string>& arguments, std::u16string& error) {
  std::vector<std::u16string> words = arguments;
  if (ReadsStandardInput(arguments)) {
    std::vector<char16_t> name(kTrueNameLength, 0);
    uint32_t code = 0;
    if (!Platform().saveStandardInput(name.data(), kTrueNameLength, &code)) {
      error = u"cannot save standard input: " + SystemReason(code);
      return kUnreadable;
    }
    savedInput_ = name.data();
    const auto dash = std::find(words.begin(), words.end(), kStandardInput);
    if (dash == words.end()) {
      words.push_back(savedInput_);
    } else {
      *dash = savedInput_;
    }
    words.emplace_back(kRecordNothing);
  }
  return ProgramArgumentText(words, text_, error) ? 0 : 1;
}

}  // namespace velmora::vatix
