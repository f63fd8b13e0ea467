// The host program's command line.
#pragma once

#include <string>
#include <vector>

#include "host/cli/choice_options.h"
#include "host/cli/host_tool.h"

namespace velmora::vatix {

struct HostStep {
  enum Kind { kLine, kBatchFile } kind;
  std::u16string text;  // the host line, or the batch file's name

  bool operator==(const HostStep&) const = default;
};

struct HostOptions {
  bool unicodeOutput = false;       // -U
  bool utf8Output = false;          // -8
  bool help = false;                // -h, --help
  bool interactive = false;         // -i
  HostTool tool = HostTool::kNone;  // --version, --history, ...
  ChoiceOptions choice;             // -e, -f, -s, --long, --length
  bool match = false;               // -m, --match
  std::u16string pattern;           // its pattern
  std::u16string matchSpelled;      // "-m" or "--match", for the messages
  bool ignoreCase = false;          // --ignore-case
  bool source = false;              // --source
  std::vector<HostStep> steps;      // -c LINE and -b FILE, in order
  // For VATIX when there are no steps, or the tool's file names.
  std::vector<std::u16string> arguments;
  // The error of the command line says what the option needs: no pointer
  // to --help follows it.
  bool errorSaysAll = false;
};

// Options may stand anywhere among the other words, as GNU programs take
// them, until "--". -c, -b and -i choose what runs; the command's options
// become its switches ("--width=60" gives "/W:60"); every other word (and
// every word after "--", where "-" names a file) is an argument of VATIX.
// A tool takes every word after it, and a value after "=", as a file name.
// False with a message in error for a command line that makes no sense.
bool ParseCommandLine(const std::vector<std::u16string>& words, HostOptions& options,
                      std::u16string& error);

// What --help prints.
std::u16string HostUsageText();

}  // namespace velmora::vatix
