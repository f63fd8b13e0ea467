// The argument text of VATIX made from the program's own arguments, with
// standard input saved to a private file where VATIX is to pick from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/base/exit_status.h"

namespace velmora::vatix {

// The word that stands for standard input, as in other Unix tools.
inline constexpr std::u16string_view kStandardInput = u"-";

// The word as an argument after "--", where every word names a file: the
// file named "-" is written "./-".
std::u16string FileAfterDoubleDash(const std::u16string& word);

// Why a file name cannot reach VATIX as it is, or nothing: its tokenizer
// takes double quotes for quoting and drops blanks at the start and the end
// of a word, quoted or not, so that another file would be read and its
// history kept.
std::u16string_view UnreachableReason(const std::u16string& word);

// Whether VATIX is to pick from standard input: only for "-" among the
// arguments. A bare vatix in a loop or a start-up file whose input is a
// pipe must not eat the shell's input.
bool ReadsStandardInput(const std::vector<std::u16string>& arguments);

class ProgramArguments {
 public:
  ProgramArguments() = default;
  // Removes the saved input.
  ~ProgramArguments();
  ProgramArguments(const ProgramArguments&) = delete;
  ProgramArguments& operator=(const ProgramArguments&) = delete;

  // Standard input is read where ReadsStandardInput says so, as far as a
  // pick can use it; its pick records nothing. A file name that VATIX
  // would read as another is refused. Gives kSuccess, or the exit status
  // with the host's message in error.
  ExitStatus Make(const std::vector<std::u16string>& arguments, std::u16string& error);

  const std::u16string& text() const { return text_; }

 private:
  std::u16string text_;
  std::u16string savedInput_;  // the saved file's name, if any
};

}  // namespace velmora::vatix
