// What the host's own variables report, kept up to date as the host runs.
#pragma once

#include <string>

namespace velmora::vatix {

struct BatchState {
  bool running = false;
  std::u16string name;  // full name of the batch file
  int line = 0;         // the line being run, counted from 1
};

struct HostContext {
  bool utf8Output = false;     // the host option utf8output
  bool unicodeOutput = false;  // redirected output as UTF-16LE
  bool interactive = false;
  BatchState batch;
  // The line being run as the user wrote it, or the program's arguments,
  // and the arguments of each plugin function while it runs: how the names
  // the plugin upper-cases were spelled.
  std::u16string typedText;
};

}  // namespace velmora::vatix
