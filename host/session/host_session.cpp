/*
 * One process-wide HostSession serves both the program's entry and the plugin's calls back into
 * the host. Main parses the command line and applies its output options before reopening the
 * streams. It then runs either a host tool or Run, which loads the plugin, installs its routes and
 * picks interactive input, --match, plain arguments or a sequence of lines and batch files. Every
 * line goes through RunLine, which records the text being run so that TrueName can recover how the
 * user spelled a name. Plugin output comes back through Write, which can divert standard output
 * into heldOutput_ while a caller captures it.
 */
#include "host/session/host_session.h"

#include "abi/limits.h"
#include "host/cli/collection_arguments.h"
#include "host/cli/list_arguments.h"
#include "host/cli/program_arguments.h"
#include "host/lines/batch_file.h"
#include "host/lines/line_runner.h"
#include "host/session/typed_spelling.h"
#include "host/tools/collection_copy.h"
#include "host/tools/host_tools.h"
#include "platform/char_class.h"
#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix {

// A function-local static, built on the first call from either the exports or VatixHostMain, so
// both reach the same state.
HostSession& Session() {
  static HostSession session;
  return session;
}

// variables_ keeps references to routes_ and context_, which are declared before it and so are
// built first. Its failures are reported through Fail on err_.
HostSession::HostSession()
    : variables_(routes_, context_, [this](std::u16string_view message) { Fail(message); }) {
  OpenStreams();
}

// Flushing before replacing keeps earlier text in order. The new streams take the current
// context_.unicodeOutput, which is why Main calls this again after applying the options.
void HostSession::OpenStreams() {
  if (out_) out_->Flush();
  if (err_) err_->Flush();
  out_ = std::make_unique<OutputStream>(Platform().stdHandle(StdStream::kOutput),
                                        context_.unicodeOutput);
  err_ = std::make_unique<OutputStream>(Platform().stdHandle(StdStream::kError),
                                        context_.unicodeOutput);
}

void HostSession::Write(void* handle, std::u16string_view text) {
  // Only standard output is ever held. Any other unknown handle gets a temporary OutputStream, so
  // no state is kept for it between writes.
  if (handle == out_->handle() && heldOutput_) {
    *heldOutput_ += text;
  } else if (handle == out_->handle()) {
    out_->Write(text);
  } else if (handle == err_->handle()) {
    err_->Write(text);
  } else {
    OutputStream(handle, context_.unicodeOutput).Write(text);
  }
}

bool HostSession::TrueName(const char16_t* name, char16_t* out, uint32_t capacity) {
  const std::u16string_view given = name;
  // The features upper-case what they are handed; a name with a small letter
  // in it, or one that nothing handed holds, comes as the user spelled it.
  const std::optional<std::u16string> typed = TypedSpelling(given, context_.typedText);
  // For example, a name "C:\DOCS\A.TXT" with typed text "type c:\docs\a.txt" gives "c:\docs\a.txt"
  // and lets the spelling decide. When the typed text spells it two ways, the all-upper name is
  // passed on and the spelling does not decide.
  const bool spellingDecides = typed.has_value() || UpperCased(given) != given;
  const std::u16string spelling = typed.value_or(std::u16string(given));
  const bool made = Platform().trueName(spelling.c_str(), spellingDecides, out, capacity);
  if (!made) Copy16(out, capacity, spelling);
  // Recorded even on failure; WriteSource names this file when the pick did not name one itself.
  lastTrueName_ = out;
  return made;
}

ExitStatus HostSession::Fail(std::u16string_view message) {
  err_->Write(u"vatix: " + std::u16string(message) + std::u16string(kLineEnd));
  return kFailure;
}

ExitStatus HostSession::Main(const std::vector<std::u16string>& words) {
  HostOptions options;
  std::u16string error;
  if (!ParseCommandLine(words, options, error)) {
    // When errorSaysAll is set, the message is complete; otherwise the hint to run --help follows
    // it.
    if (options.errorSaysAll) return Fail(error);
    return Fail(error + std::u16string(kLineEnd) + u"Try \"vatix --help\".");
  }
  ExitStatus status = kSuccess;
  if (options.help) {
    out_->Write(HostUsageText());
  } else {
    // Applied before OpenStreams so that the new streams use the chosen Unicode setting; --help
    // writes with the defaults.
    context_.unicodeOutput = options.unicodeOutput;
    context_.utf8Output = options.utf8Output;
    context_.interactive = options.interactive;
    OpenStreams();
    status = options.tool == HostTool::kNone
                 ? Run(options)
                 : RunHostTool(options.tool, options.arguments, *out_,
                               [this](std::u16string_view message) { Fail(message); });
  }
  // Flushed before failed() is read, so the check covers buffered text too. A failure on standard
  // error sets the status without a message, since it could not be shown.
  out_->Flush();
  err_->Flush();
  // The output is lost: a success would hide it.
  if (out_->failed()) status = Fail(u"cannot write to standard output");
  if (err_->failed()) status = kFailure;
  return status;
}

ExitStatus HostSession::Run(const HostOptions& options) {
  LoadedPlugin plugin;
  std::u16string error;
  // Missing exports are reported but do not stop the run.
  if (!plugin.LoadFromPluginPlaces(error)) return Fail(error);
  for (const std::u16string& name : plugin.missing()) {
    Fail(u"the plugin lists \"" + name + u"\" but does not export it");
  }
  // The routes are set before Initialize because the plugin may call back into the host while it
  // starts.
  routes_ = plugin.routes();
  plugin.Initialize();

  ExitStatus status = kSuccess;
  if (options.interactive) {
    status = RunInteractive();
  } else if (options.match) {
    status = RunMatch(options);
  } else if (options.steps.empty()) {
    status = RunArguments(options);
  } else {
    bool exit = false;
    // A batch file takes the running status in, and a step that did not run leaves the previous
    // one. Exit from any step stops the rest.
    for (size_t i = 0; i < options.steps.size() && !exit; ++i) {
      const HostStep& step = options.steps[i];
      if (step.kind == HostStep::kBatchFile) {
        status = RunBatchFile(step.text, status, exit);
      } else {
        const LineOutcome outcome = RunLine(step.text);
        if (outcome.ran) status = outcome.status;
        exit = outcome.exit;
      }
    }
  }
  // ShutdownPlugin runs as plugin goes; nothing may call the plugin after.
  routes_ = PluginRoutes{};
  return status;
}

LineOutcome HostSession::RunLine(std::u16string_view line) {
  // Set before each line so that TrueName can search the text being run for the user's spelling.
  context_.typedText = line;
  return LineRunner(routes_, variables_, context_.batch, *out_, *err_).Run(line);
}

ExitStatus HostSession::RunBatchFile(const std::u16string& name, ExitStatus status, bool& exit) {
  BatchFile file;
  std::u16string error;
  if (!file.Open(name, error)) return BatchFileFailure(name, error);
  char16_t fullName[kTrueNameLength] = {};
  const bool named = Platform().trueName(name.c_str(), true, fullName, kTrueNameLength);
  // The outer batch state is saved and restored so that the line counter and name apply only while
  // this file runs. The counter starts at 0 and is raised before each line, so the first line is
  // 1.
  const BatchState outer = context_.batch;
  context_.batch = {.running = true, .name = named ? fullName : name, .line = 0};
  std::u16string line;
  while (!exit && file.Next(line, error)) {
    ++context_.batch.line;
    const LineOutcome outcome = RunLine(line);
    if (outcome.ran) status = outcome.status;
    exit = outcome.exit;
  }
  context_.batch = outer;
  // A read error ends the loop and turns the result into a failure even when lines ran.
  return error.empty() ? status : BatchFileFailure(name, error);
}

ExitStatus HostSession::BatchFileFailure(const std::u16string& name, std::u16string_view reason) {
  return Fail(u"cannot read the batch file \"" + name + u"\": " + std::u16string(reason));
}

ExitStatus HostSession::RunInteractive() {
  void* input = Platform().stdHandle(StdStream::kInput);
  const bool prompt = Platform().isConsole(input);
  // One unit past the limit, so that a line longer than kMaxLineLength shows up as a length above
  // it.
  std::vector<char16_t> line(kMaxLineLength + 1, 0);
  size_t length = 0;
  ExitStatus status = kSuccess;
  for (int lineNumber = 1;; ++lineNumber) {
    if (prompt) out_->Write(u"vatix> ");
    if (!Platform().readLine(input, line.data(), uint32_t(line.size()), &length)) {
      // At end of input the prompt line is closed so that whatever follows starts on a fresh line.
      if (prompt) out_->Write(kLineEnd);
      break;
    }
    // The rest of such a line is still unread: nothing after it can run.
    if (length > kMaxLineLength) {
      return Fail(TooLongLine(lineNumber));
    }
    const LineOutcome outcome = RunLine(line.data());
    if (outcome.ran) status = outcome.status;
    if (outcome.exit) break;
  }
  return status;
}

ExitStatus HostSession::RunArguments(const HostOptions& options) {
  const std::vector<std::u16string>& arguments = options.arguments;
  const CommandExport vatix = routes_.Command(u"VATIX");
  if (!vatix) return Fail(u"the plugin has no command VATIX");
  std::vector<std::u16string> words = arguments;
  std::u16string error;
  // Each step below reports its own error and returns its own non-zero status. text removes any
  // saved standard input when it goes at the end of this function, after the VATIX call.
  if (const ExitStatus status = CheckListArguments(words, error)) {
    Fail(error);
    return status;
  }
  CollectionChoice choice;
  ChoiceOptions choosing = options.choice;
  choosing.convert = ConvertedCollection;
  if (const ExitStatus status = ChooseCollectionFiles(words, choosing, choice, error)) {
    Fail(error);
    return status;
  }
  if (choosing.listFiles) {
    // Its names as they stand, as --history writes them.
    out_->WriteName(choice.listing);
    return kSuccess;
  }
  ProgramArguments text;
  if (const ExitStatus status = text.Make(words, error)) {
    Fail(error);
    return status;
  }
  context_.typedText = text.text();
  ExitStatus status = kSuccess;
  // With --source, the plugin's saying is captured first so that the source line can be written
  // ahead of it; the saying is written even when the call failed.
  if (options.source) {
    std::u16string saying;
    heldOutput_ = &saying;
    status = ExitStatus(vatix(text.text().c_str()));
    heldOutput_ = nullptr;
    if (status == kSuccess) WriteSource(words, saying, choice.pick);
    out_->Write(saying);
  } else {
    status = ExitStatus(vatix(text.text().c_str()));
  }
  if (status == kSuccess) choice.pick.Record();
  return status;
}

}  // namespace velmora::vatix
