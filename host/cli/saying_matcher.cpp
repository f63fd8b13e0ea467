#include "host/cli/saying_matcher.h"

#include <algorithm>

#include "abi/vatix_switches.h"
#include "engine/code_pages.h"
#include "host/base/environment_value.h"
#include "host/base/system_reason.h"
#include "host/cli/collection_cache.h"
#include "host/cli/collection_files.h"
#include "host/cli/default_collection.h"
#include "host/cli/program_arguments.h"
#include "host/cli/saying_lines.h"
#include "host/lines/argument_text.h"
#include "parsing/parse_number.h"
#include "platform/char_class.h"
#include "platform/handles.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// A device or a pipe, which a pick refuses: /dev/zero never ends, and a
// pipe with no writer would pass for a file without sayings.
bool IsNoFile(const std::u16string& name) {
  uint32_t error = 0;
  const UniqueFile opened(Platform().openRead(name.c_str(), &error));
  return opened && !Platform().isDiskFile(opened.get()) && !IsFolder(name);
}

// Reads one switch ("/W:60", "/Q") into what the match shows.
void ReadSwitch(const std::u16string& upper, MatchArguments& split) {
  const VatixSwitchForm* form = FindVatixSwitch(upper);
  if (!form) return;
  // The value as the plugin reads it: after at most one ":" or "=".
  size_t start = form->slash.size();
  if (start < upper.size() && (upper[start] == u':' || upper[start] == u'=')) ++start;
  uint32_t value = 0;
  if (form->takesValue && ParseNumber(upper.c_str() + start, &value) != 0) return;
  if (form->id != VatixSwitch::kCodePage) {
    // As the plugin lays out a pick.
    ApplyLayoutSwitch(form->id, value, split.layout);
  } else if (const int index = CodePageIndex(value); index >= 0) {
    split.codePageIndex = index;
  }
}

// Reads a switch word, which the plugin's tokenizer splits before each "/"
// that follows a switch of its own: "/Q/W:60".
void ReadSwitches(const std::u16string& word, MatchArguments& split) {
  std::u16string piece;
  for (const char16_t c : UpperCased(word)) {
    if (c == u'/' && piece.size() >= 2) {
      ReadSwitch(piece, split);
      piece.clear();
    }
    piece += c;
  }
  ReadSwitch(piece, split);
}

}  // namespace

bool SplitMatchArguments(const std::vector<std::u16string>& arguments, MatchArguments& split,
                         std::u16string& error) {
  split = MatchArguments{};
  const int system = CodePageIndex(Platform().ansiCodePage());
  split.codePageIndex = system < 0 ? 0 : system;
  // A pick wraps at the console's width unless told otherwise.
  if (void* output = Platform().stdHandle(StdStream::kOutput); Platform().isConsole(output)) {
    split.layout.width = uint32_t(std::max(Platform().consoleWidth(), 0));
  }
  for (const std::u16string& word : arguments) {
    if (!NamesFile(word)) {
      split.switches.push_back(word);
      ReadSwitches(word, split);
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
  const auto search = [&](const std::u16string& file, const std::u16string& trueName) {
    SayingsFile surveyed;
    std::u16string error;
    if (!SurveySayingsFile(file, trueName, split.convert, surveyed, error)) {
      fail(error);
      failed = true;
      return;
    }
    // A sayings file is read by the name given, which its messages name.
    const std::u16string& readable = surveyed.collection ? surveyed.readable : file;
    bool first = true;
    const ExitStatus read = ReadSayingLines(readable, split.codePageIndex,
                                            [&](uint32_t number, std::u16string_view line) {
                                              if (stopped || !pattern.Matches(line)) return;
                                              status = kSuccess;
                                              stopped = !show(file, first, number, line);
                                              first = false;
                                            });
    failed = failed || read != kSuccess || stopped;
  };
  for (const std::u16string& name : split.names) {
    if (stopped) break;
    if (IsNoFile(name)) {
      fail(u"--match searches files and folders, not \"" + name + u"\"");
      failed = true;
      continue;
    }
    if (!IsFolder(name)) {
      search(name, {});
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
      if (!stopped) search(file.path, file.trueName);
    }
  }
  return failed ? kUnreadable : status;
}

}  // namespace velmora::vatix
