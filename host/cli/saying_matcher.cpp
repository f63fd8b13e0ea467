#include "host/cli/saying_matcher.h"

#include "abi/vatix_switches.h"
#include "engine/code_pages.h"
#include "host/base/environment_value.h"
#include "host/base/system_reason.h"
#include "host/cli/collection_files.h"
#include "host/cli/default_collection.h"
#include "host/cli/program_arguments.h"
#include "host/cli/saying_lines.h"
#include "host/lines/argument_text.h"
#include "parsing/parse_number.h"
#include "platform/char_class.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// The code page a switch word "/CP:437" names, or -1.
int CodePageOfSwitch(const std::u16string& word) {
  const std::u16string upper = UpperCased(word);
  const std::u16string_view slash = FormOf(VatixSwitch::kCodePage).slash;
  if (!upper.starts_with(slash) || upper.size() < slash.size() + 2) return -1;
  uint32_t number = 0;
  const std::u16string value = upper.substr(slash.size() + 1);
  return ParseNumber(value.c_str(), &number) == 0 ? CodePageIndex(number) : -1;
}

}  // namespace

bool SplitMatchArguments(const std::vector<std::u16string>& arguments, MatchArguments& split,
                         std::u16string& error) {
  split = MatchArguments{};
  const int system = CodePageIndex(Platform().ansiCodePage());
  split.codePageIndex = system < 0 ? 0 : system;
  for (const std::u16string& word : arguments) {
    if (!NamesFile(word)) {
      split.switches.push_back(word);
      if (const int index = CodePageOfSwitch(word); index >= 0) split.codePageIndex = index;
    } else if (word == kStandardInput || word.starts_with(u'@')) {
      error = u"--match searches files and folders, not \"" + word + u"\"";
      return false;
    } else {
      split.names.push_back(word);
    }
  }
  if (!split.names.empty()) return true;
  std::u16string name = EnvironmentValue(u"VATIX");
  if (name.empty() && !FindDefaultCollection(name, error)) return false;
  split.names.push_back(name);
  return true;
}

ExitStatus MatchSayings(const MatchArguments& split, const TextPattern& pattern,
                        const MatchShower& show,
                        const std::function<void(std::u16string_view message)>& fail) {
  ExitStatus status = kFailure;  // until a saying matches
  bool failed = false;
  bool stopped = false;
  const auto search = [&](const std::u16string& file) {
    bool first = true;
    const ExitStatus read =
        ReadSayingLines(file, split.codePageIndex, [&](uint32_t number, std::u16string_view line) {
          if (stopped || !pattern.Matches(line)) return;
          status = kSuccess;
          stopped = !show(file, first, number, line);
          first = false;
        });
    failed = failed || read != kSuccess || stopped;
  };
  for (const std::u16string& name : split.names) {
    if (stopped) break;
    if (!IsFolder(name)) {
      search(name);
      continue;
    }
    std::vector<CollectionFile> files;
    uint32_t code = 0;
    if (!CollectionFiles(name, &files, &code)) {
      fail(u"cannot read the folder \"" + name + u"\": " + SystemReason(code));
      failed = true;
      continue;
    }
    for (const CollectionFile& file : files) {
      if (!stopped) search(file.path);
    }
  }
  return failed ? kUnreadable : status;
}

}  // namespace velmora::vatix
