// Runs one host line: a name the plugin implements, or one of the host's own
// commands (ECHO, SET, HELP, USAGE, REM, EXIT).
#pragma once

#include <string_view>

#include "host/base/exit_status.h"
#include "host/base/output.h"
#include "host/lines/expansion.h"
#include "host/lines/host_context.h"
#include "host/lines/plugin_routes.h"

namespace velmora::vatix {

struct LineOutcome {
  ExitStatus status = kSuccess;
  bool ran = false;   // blank lines, REM and EXIT leave the status alone
  bool exit = false;  // EXIT: stop reading lines
};

class LineRunner {
 public:
  LineRunner(const PluginRoutes& routes, VariableSource& variables, const BatchState& batch,
             OutputStream& out, OutputStream& err)
      : routes_(routes), variables_(variables), batch_(batch), out_(out), err_(err) {}

  LineOutcome Run(std::u16string_view line);

 private:
  ExitStatus Echo(std::u16string_view text);
  ExitStatus Set(std::u16string_view assignment);
  ExitStatus Help(std::u16string_view name);
  ExitStatus Usage(std::u16string_view name);
  // Writes the host's own error message and gives kFailure.
  ExitStatus Fail(std::u16string_view message);

  const PluginRoutes& routes_;
  VariableSource& variables_;
  const BatchState& batch_;
  OutputStream& out_;
  OutputStream& err_;
};

}  // namespace velmora::vatix
