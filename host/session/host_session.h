// One run of the host program: its options, its output, the loaded plugin
// and the state its variables report. The host operations reach it through
// Session().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/base/exit_status.h"
#include "host/base/output.h"
#include "host/cli/command_line.h"
#include "host/cli/host_pick.h"
#include "host/lines/host_context.h"
#include "host/lines/host_variables.h"
#include "host/lines/line_runner.h"
#include "host/lines/plugin_routes.h"
#include "host/session/plugin_loader.h"

namespace velmora::vatix {

class HostSession {
 public:
  HostSession();

  // Runs the program with its arguments (the program's name left out) and
  // gives its exit status.
  ExitStatus Main(const std::vector<std::u16string>& words);

  // The host operations' side of the session.
  int ExpandVariables(char16_t* text) { return ExpandInPlace(text, variables_); }
  // Writes to a handle: standard output and standard error keep their state
  // between writes.
  void Write(void* handle, std::u16string_view text);
  bool unicodeOutput() const { return context_.unicodeOutput; }
  // The full name of a file named upper-cased by the plugin, spelled as the
  // user typed it where the text being run shows how. False when it cannot
  // be made: out then holds the name as given, so that opening it reports
  // what is wrong with it.
  bool TrueName(const char16_t* name, char16_t* out, uint32_t capacity);

 private:
  ExitStatus Run(const HostOptions& options);
  LineOutcome RunLine(std::u16string_view line);
  // Gives the status of its last line that ran, or status when none did.
  ExitStatus RunBatchFile(const std::u16string& name, ExitStatus status, bool& exit);
  ExitStatus RunInteractive();
  ExitStatus RunArguments(const HostOptions& options);
  // --match: each matching saying shown by the plugin from a scratch copy
  // of its line, so that a file is read once however many lines match.
  ExitStatus RunMatch(const HostOptions& options);
  // Has the plugin show a line with the switches, which gives before what
  // it writes ahead of a saying. The exit status when nothing is to be
  // matched: the plugin refused them, or showed something else.
  std::optional<ExitStatus> ShowProbe(const std::vector<std::u16string>& switches,
                                      std::u16string& before);
  // --source: "(FILE, line N)" and "%" before the saying the pick wrote.
  // A pick the host made itself (a collection, a length) names its file and
  // line; else the plugin's last resolved name and _LASTVLINE do.
  void WriteSource(const std::vector<std::u16string>& words, std::u16string_view saying,
                   const HostPick& pick);
  void OpenStreams();
  // Writes the host's own error message and gives kFailure.
  ExitStatus Fail(std::u16string_view message);
  ExitStatus BatchFileFailure(const std::u16string& name, std::u16string_view reason);

  HostContext context_;
  PluginRoutes routes_;  // the loaded plugin's, empty before and after
  HostVariables variables_;
  std::unique_ptr<OutputStream> out_;
  std::unique_ptr<OutputStream> err_;
  // While set, what the plugin writes to standard output is held here.
  std::u16string* heldOutput_ = nullptr;
  std::u16string lastTrueName_;  // of the file the plugin last asked for
};

HostSession& Session();

}  // namespace velmora::vatix
