// The session's --match and --source.
#include <string>

#include "abi/vatix_switches.h"
#include "host/base/decimal.h"
#include "host/base/system_reason.h"
#include "host/cli/match_pattern.h"
#include "host/cli/program_arguments.h"
#include "host/cli/saying_matcher.h"
#include "host/lines/argument_text.h"
#include "host/session/host_session.h"
#include "platform/scratch_file.h"
#include "platform/text_pattern.h"

namespace velmora::vatix {

namespace {

// The line a pick was asked for with "/#:N", or empty.
std::u16string AskedLine(const std::vector<std::u16string>& words) {
  const std::u16string prefix = std::u16string(FormOf(VatixSwitch::kLineNumber).slash) + u":";
  for (const std::u16string& word : words) {
    if (word.starts_with(prefix)) return word.substr(prefix.size());
  }
  return {};
}

// A line as UTF-16LE with its byte-order mark, which the pick reads as it
// stands whatever the code page.
std::u16string MarkedLine(std::u16string_view line) {
  std::u16string text;
  text.reserve(line.size() + 1);
  text += u'\uFEFF';
  text += line;
  return text;
}

}  // namespace

void HostSession::WriteSource(const std::vector<std::u16string>& words, std::u16string_view saying,
                              const HostPick& pick) {
  if (saying.empty()) return;
  // A line asked for that the file does not have gives a random pick,
  // which is recorded: the recorded line first.
  std::u16string line;
  char16_t number[MAX_ARG_LEN] = {};
  const BufferExport lastLine = routes_.Variable(u"_LASTVLINE");
  if (lastLine && lastLine(number) == 0 && number[0] != u'-') line = number;
  if (line.empty()) line = AskedLine(words);
  std::u16string file = ReadsStandardInput(words) ? u"standard input" : lastTrueName_;
  // The host's own pick showed its line from a converted copy, or by number.
  if (!pick.historyName().empty()) {
    file = pick.historyName();
    line = Decimal(pick.chosen());
  }
  out_->Write(u"(" + file + (line.empty() ? u"" : u", line " + line) + u")" +
              std::u16string(kLineEnd) + u"%" + std::u16string(kLineEnd));
}

ExitStatus HostSession::RunMatch(const HostOptions& options) {
  const CommandExport vatix = routes_.Command(u"VATIX");
  if (!vatix) return Fail(u"the plugin has no command VATIX");
  std::u16string error;
  TextPattern pattern;
  if (!CompileMatchPattern(options.pattern, options.ignoreCase, options.matchSpelled, pattern,
                           error)) {
    Fail(error);
    return kUnreadable;
  }
  MatchArguments split;
  if (!SplitMatchArguments(options.arguments, split, error)) {
    Fail(error);
    return kUnreadable;
  }
  ScratchFile scratch;
  uint32_t code = 0;
  if (!scratch.Open(&code)) {
    Fail(u"cannot make a file to show the sayings from: " + SystemReason(code));
    return kUnreadable;
  }
  // The user's switches format each saying; the pick shows line 0 of the
  // scratch file and records nothing.
  std::vector<std::u16string> words = split.switches;
  words.push_back(std::u16string(FormOf(VatixSwitch::kLineNumber).slash) + u":0");
  words.push_back(scratch.name());
  std::u16string text;
  if (!ProgramArgumentText(words, text, error)) {
    Fail(error);
    return kUnreadable;
  }
  context_.typedText = text;
  const auto show = [&](const std::u16string& file, bool firstInFile, uint32_t,
                        std::u16string_view line) {
    if (firstInFile) {
      // In order with the sayings, where both streams go to one place.
      out_->Flush();
      err_->Write(u"(" + file + u")" + std::u16string(kLineEnd) + u"%" + std::u16string(kLineEnd));
      err_->Flush();
    }
    const std::u16string marked = MarkedLine(line);
    if (!scratch.Hold(marked.data(), marked.size() * sizeof(char16_t), &code)) {
      Fail(u"cannot write the saying to show: " + SystemReason(code));
      return false;
    }
    if (vatix(text.c_str()) != kSuccess) return false;
    out_->Write(u"%" + std::u16string(kLineEnd));
    return !out_->failed();
  };
  return MatchSayings(split, pattern, show, [this](std::u16string_view message) { Fail(message); });
}

}  // namespace velmora::vatix
