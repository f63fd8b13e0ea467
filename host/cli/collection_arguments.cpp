#include "host/cli/collection_arguments.h"

#include <algorithm>
#include <charconv>

#include "abi/vatix_switches.h"
#include "host/base/decimal.h"
#include "host/base/environment_value.h"
#include "host/cli/default_collection.h"
#include "host/cli/program_arguments.h"
#include "host/cli/weighted_choice.h"
#include "host/lines/argument_text.h"
#include "parsing/parse_number.h"
#include "platform/char_class.h"
#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

// What the switches among the arguments ask of a pick.
struct PickSwitches {
  bool help = false;
  bool lineNumber = false;
  uint32_t line = 0;  // the line asked for, when lineNumber
  bool biased = false;
  int32_t remembered = -1;  // -1: the default
};

// Reads a word of switches as the plugin splits it: each "/" starts one.
void ReadSwitchWord(const std::u16string& word, PickSwitches& switches) {
  if (!word.starts_with(u'/')) return;
  for (size_t start = 0; start != std::u16string::npos;) {
    const size_t end = word.find(u'/', start + 1);
    const std::u16string token = UpperCased(word.substr(start, end - start));
    start = end;
    const VatixSwitchForm* form = FindVatixSwitch(token);
    if (!form) continue;
    switch (form->id) {
      case VatixSwitch::kHelp:
      case VatixSwitch::kHelpWithVersion:
        switches.help = true;
        break;
      case VatixSwitch::kLineNumber: {
        std::u16string value = token.substr(form->slash.size());
        if (value.starts_with(u':') || value.starts_with(u'=')) value.erase(0, 1);
        // A value the plugin refuses ends the command before any pick.
        switches.lineNumber = ParseNumber(value.c_str(), &switches.line) == 0;
        break;
      }
      case VatixSwitch::kBiased:
        switches.biased = true;
        break;
      case VatixSwitch::kRememberedCount: {
        // A value the plugin refuses ends the command before anything is
        // recorded.
        std::string digits = ToUtf8(token.substr(form->slash.size()));
        if (digits.starts_with(':') || digits.starts_with('=')) digits.erase(0, 1);
        int32_t value = -1;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        switches.remembered = value;
        break;
      }
      default:
        break;
    }
  }
}

// The number switch that shows line.
std::u16string LineSwitch(uint32_t line) {
  return std::u16string(FormOf(VatixSwitch::kLineNumber).slash) + u":" + Decimal(line);
}

}  // namespace

ExitStatus ChooseCollectionFiles(std::vector<std::u16string>& arguments,
                                 const ChoiceOptions& options, CollectionChoice& choice,
                                 std::u16string& error) {
  std::vector<std::u16string> names, switchWords;
  PickSwitches switches;
  for (const std::u16string& word : arguments) {
    if (NamesFile(word)) {
      names.push_back(word);
    } else {
      switchWords.push_back(word);
      ReadSwitchWord(word, switches);
    }
  }
  // Standard input is read as it comes, alone; "-" twice is the program
  // arguments' own mistake.
  if (std::find(names.begin(), names.end(), kStandardInput) != names.end()) {
    if (size_t(std::count(names.begin(), names.end(), kStandardInput)) == names.size())
      return kSuccess;
    error = u"standard input (-) cannot be picked from together with other names";
    return kFailure;
  }
  if (names.empty()) {
    std::u16string folder = EnvironmentValue(u"VATIX");
    if (folder.empty()) {
      if (ReadsStandardInput(arguments)) return kSuccess;
      if (!FindDefaultCollection(folder, error)) {
        if (!switches.help) return kFailure;  // no file named, as for VATIX
        error.clear();
        return kSuccess;
      }
    }
    names.push_back(folder);
  }
  if (switches.help && !options.listFiles) return kSuccess;
  if (NamesOneSayingsFile(names, options)) {
    arguments = std::move(switchWords);
    arguments.push_back(names.front());
    return kSuccess;
  }

  WeightedChoice weighted;
  if (const ExitStatus status = weighted.Build(names, options, error)) return status;
  if (options.listFiles) {
    choice.listing = weighted.Listing();
    return kSuccess;
  }
  const ChoiceMember* chosen = weighted.Choose(error);
  if (!chosen) return kUnreadable;
  arguments = std::move(switchWords);
  const SayingsFile& file = chosen->file;
  const bool filtered = options.length.active();
  // A line the file has is shown as asked. Past its end the plugin picks at
  // random and records under the name it reads, which for a collection is
  // its converted copy: the program picks instead, and its line switch,
  // given last, is the one the plugin takes.
  const bool lineShown = switches.lineNumber && (!file.collection || switches.line < file.sayings);
  if (lineShown || (!file.collection && !filtered)) {
    arguments.push_back(file.opened);
    return kSuccess;
  }
  std::vector<uint32_t> eligible = chosen->eligible;
  if (!filtered) {
    eligible.resize(file.sayings);
    for (uint32_t k = 0; k < file.sayings; ++k) eligible[k] = k;
  }
  const std::u16string historyName =
      file.historyName.empty() ? TrueNameOf(file.opened) : file.historyName;
  uint32_t line = 0;
  if (!choice.pick.Choose(historyName, eligible, switches.remembered, switches.biased, line,
                          error)) {
    return kUnreadable;
  }
  arguments.push_back(file.opened);
  arguments.push_back(LineSwitch(line));
  return kSuccess;
}

}  // namespace velmora::vatix
