/*
 * Turns the program's arguments into VATIX's argument text. Make refuses file words that VATIX
 * would read as another file, then refuses a second "-". It then saves standard input to a private
 * file whose name replaces the "-" word, and ProgramArgumentText joins the words. The destructor
 * removes that file, so the file lasts only as long as the object.
 */
#include "host/cli/program_arguments.h"

#include <algorithm>
#include <string>

#include "abi/limits.h"
#include "engine/input_bound.h"
#include "host/base/decimal.h"
#include "host/base/system_reason.h"
#include "host/lines/argument_text.h"
#include "platform/char_class.h"
#include "platform/platform.h"

namespace velmora::vatix {

// The checks run in this order and the first that applies is given: a word holding a quote and
// ending in a blank is reported for its quote, and an empty word gives nothing.
std::u16string_view UnreachableReason(const std::u16string& word) {
  if (word.find(u'"') != std::u16string::npos) return u"it holds a double quote";
  if (!word.empty() && IsSpace(word.front())) return u"it begins with a blank";
  if (!word.empty() && IsSpace(word.back())) return u"it ends in a blank";
  return {};
}

std::u16string FileAfterDoubleDash(const std::u16string& word) {
  // Only the word "-" itself changes, to "./-"; "-x" or "./-" stays as given.
  return word == kStandardInput ? u"./" + word : word;
}

bool ReadsStandardInput(const std::vector<std::u16string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), kStandardInput) != arguments.end();
}

ProgramArguments::~ProgramArguments() {
  if (!savedInput_.empty()) Platform().removeSavedInput(savedInput_.c_str());
}

ExitStatus ProgramArguments::Make(const std::vector<std::u16string>& arguments,
                                  std::u16string& error) {
  for (const std::u16string& word : arguments) {
    // Only words that NamesFile takes for files are checked; switches pass untouched.
    const std::u16string_view why =
        NamesFile(word) ? UnreachableReason(word) : std::u16string_view();
    if (!why.empty()) {
      error = u"cannot pick from \"" + word + u"\": " + std::u16string(why);
      return kUnreadable;
    }
  }
  std::vector<std::u16string> words = arguments;
  const auto dash = std::find(words.begin(), words.end(), kStandardInput);
  // Standard input is read once: a second "-" would find it used up.
  if (dash != words.end() && std::find(dash + 1, words.end(), kStandardInput) != words.end()) {
    error = u"\"-\" (standard input) can be given only once";
    return kFailure;
  }
  if (dash != words.end()) {
    std::vector<char16_t> name(kTrueNameLength, 0);
    uint32_t code = 0;
    InputBound bound;
    if (!Platform().saveStandardInput(InputBound::Keep, &bound, name.data(), kTrueNameLength,
                                      &code)) {
      error = u"cannot save standard input: " + SystemReason(code);
      return kUnreadable;
    }
    // Set before the bound check, so the destructor removes the copy even when the input then
    // proves too long.
    savedInput_ = name.data();
    if (bound.exceeded()) {
      error = u"standard input is longer than a pick can use: more than " +
              Decimal(bound.byteLimit()) + u" bytes before line " + Decimal(bound.lineLimit());
      return kUnreadable;
    }
    // The pick knows the copy and records nothing for it.
    *dash = savedInput_;
  }
  return ProgramArgumentText(words, text_, error) ? kSuccess : kFailure;
}

}  // namespace velmora::vatix
