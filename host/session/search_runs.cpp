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
#include "host/tools/collection_copy.h"
#include "host/tools/laid_out_line.h"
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

// A file of one line that every layout shows as it stands (ASCII, which
// every code page reads alike), and that line as the plugin writes it.
constexpr std::string_view kProbeFile = "x\n";
constexpr std::u16string_view kProbeShown = u"x\r\n";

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
  // The name as it stands, so that --line can be handed it back.
  out_->Write(u"(");
  out_->WriteName(file);
  out_->Write((line.empty() ? u"" : u", line " + line) + u")" + std::u16string(kLineEnd) + u"%" +
              std::u16string(kLineEnd));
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
  split.convert = ConvertedCollection;
  // The plugin shows one line with the user's switches: it judges them, in
  // its own words, and shows what it writes before a saying. The sayings
  // are then laid out here, each as the plugin would, without a call each.
  std::u16string before;
  if (const std::optional<ExitStatus> status = ShowProbe(split.switches, before)) return *status;
  // A byte-order mark starts the output, once.
  bool marked = before.starts_with(u'\uFEFF');
  if (marked) before.erase(0, 1);
  const auto show = [&](const std::u16string& file, bool firstInFile, uint32_t,
                        std::u16string_view line) {
    if (firstInFile) {
      // In order with the sayings, where both streams go to one place.
      out_->Flush();
      err_->Write(u"(");
      err_->WriteName(file);
      err_->Write(u")" + std::u16string(kLineEnd) + u"%" + std::u16string(kLineEnd));
      err_->Flush();
    }
    if (marked) out_->Write(u"\uFEFF");
    marked = false;
    out_->Write(before + LaidOutLine(line, split.layout) + u"\r\n%" + std::u16string(kLineEnd));
    return !out_->failed();
  };
  return MatchSayings(split, pattern, show, [this](std::u16string_view message) { Fail(message); });
}

std::optional<ExitStatus> HostSession::ShowProbe(const std::vector<std::u16string>& switches,
                                                 std::u16string& before) {
  ScratchFile scratch;
  uint32_t code = 0;
  if (!scratch.Open(&code) || !scratch.Hold(kProbeFile.data(), kProbeFile.size(), &code)) {
    Fail(u"cannot make a file to show the sayings from: " + SystemReason(code));
    return kUnreadable;
  }
  // Line 0 of the scratch file, which records nothing.
  std::vector<std::u16string> words = switches;
  words.push_back(std::u16string(FormOf(VatixSwitch::kLineNumber).slash) + u":0");
  words.push_back(scratch.name());
  std::u16string text, error;
  if (!ProgramArgumentText(words, text, error)) {
    Fail(error);
    return kUnreadable;
  }
  context_.typedText = text;
  heldOutput_ = &before;
  const ExitStatus status = ExitStatus(routes_.Command(u"VATIX")(text.c_str()));
  heldOutput_ = nullptr;
  if (status != kSuccess) return kUnreadable;
  // Anything else it showed (its help, for "/?") is all there is to show.
  // Compared and cut as views: MinGW's GCC 12 sees an overlap in the
  // string operations that is not there (its bug 105329).
  const std::u16string_view held = before;
  if (!held.ends_with(kProbeShown)) {
    out_->Write(before);
    return kSuccess;
  }
  before = std::u16string(held.substr(0, held.size() - kProbeShown.size()));
  return std::nullopt;
}

}  // namespace velmora::vatix
