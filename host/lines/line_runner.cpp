/*
 * Runs one host line according to its first word. Blank lines and REM do nothing, and EXIT asks
 * the caller to stop. A name the plugin routes as a command gets the rest of the line as its
 * arguments, and ECHO, SET, HELP and USAGE are handled by the host. Every failure on the host's
 * side goes through Fail, which writes to the error stream and adds the batch name and line while
 * a batch runs.
 */
#include "host/lines/line_runner.h"

#include <string>
#include <vector>

#include "abi/limits.h"
#include "host/base/decimal.h"
#include "host/base/trimmed.h"
#include "host/lines/argument_text.h"
#include "platform/char_class.h"
#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix {

LineOutcome LineRunner::Run(std::u16string_view line) {
  line = TrimmedLeft(line);
  size_t wordEnd = 0;
  while (wordEnd < line.size() && !IsSpace(line[wordEnd])) ++wordEnd;
  const std::u16string_view word = line.substr(0, wordEnd);
  // The text after the word and the one white-space character that ends it.
  const std::u16string_view rest = line.substr(wordEnd < line.size() ? wordEnd + 1 : wordEnd);
  const std::u16string name = UpperCased(word);

  // The default outcome has ran false, so the caller keeps its last status.
  if (name.empty() || name == u"REM") return {};
  if (name == u"EXIT") return {.exit = true};
  // Plugin commands are looked up before the host's own names, so a plugin export named ECHO or
  // SET takes over that word.
  if (const CommandExport command = routes_.Command(word)) {
    std::u16string text, error;
    // When LineArgumentText rejects the rest of the line, the error is reported and the command is
    // never called.
    if (!LineArgumentText(rest, text, error)) return {.status = Fail(error), .ran = true};
    return {.status = ExitStatus(command(text.c_str())), .ran = true};
  }
  ExitStatus status;
  if (name == u"ECHO") {
    status = Echo(rest);
  } else if (name == u"SET") {
    status = Set(rest);
  } else if (name == u"HELP") {
    status = Help(Trimmed(rest));
  } else if (name == u"USAGE") {
    status = Usage(Trimmed(rest));
  } else {
    status = Fail(u"Unknown command \"" + std::u16string(word) + u"\"");
  }
  return {.status = status, .ran = true};
}

ExitStatus LineRunner::Echo(std::u16string_view text) {
  std::u16string expanded;
  // A failed variable function writes nothing; its negative result becomes
  // the line's status.
  if (const int result = ExpandReferences(text, variables_, expanded)) {
    // For example, a result of -2 gives status 2, and a positive result passes through unchanged.
    return ExitStatus(result < 0 ? -result : result);
  }
  out_.Write(expanded + std::u16string(kLineEnd));
  return kSuccess;
}

ExitStatus LineRunner::Set(std::u16string_view assignment) {
  const size_t equals = assignment.find(u'=');
  const std::u16string name(Trimmed(assignment.substr(0, equals)));
  if (equals == std::u16string_view::npos || name.empty()) {
    return Fail(u"SET needs NAME=VALUE");
  }
  // The value is everything after the first "=" and is not trimmed, while the name is. So "SET A =
  // b" sets "A" to " b".
  const std::u16string value(assignment.substr(equals + 1));
  // An empty value removes the variable.
  if (!Platform().setEnv(name.c_str(), value.empty() ? nullptr : value.c_str())) {
    return Fail(u"cannot set \"" + name + u"\"");
  }
  return kSuccess;
}

ExitStatus LineRunner::Help(std::u16string_view name) {
  if (!routes_.help) return Fail(u"the plugin offers no help");
  // Only a return of 1 from the plugin counts as success.
  return routes_.help(std::u16string(name).c_str()) == 1 ? kSuccess : kFailure;
}

ExitStatus LineRunner::Usage(std::u16string_view name) {
  if (!routes_.usage) return Fail(u"the plugin offers no usage");
  std::vector<char16_t> buffer(kUsageBufferLength, 0);
  if (routes_.usage(std::u16string(name).c_str(), buffer.data()) != 1) return kFailure;
  // Forcing the last unit to 0 keeps a text the plugin left unterminated inside the buffer.
  buffer.back() = 0;
  out_.Write(buffer.data());
  return kSuccess;
}

ExitStatus LineRunner::Fail(std::u16string_view message) {
  std::u16string text = u"vatix: ";
  if (batch_.running) {
    // While a batch runs, the message is prefixed with text such as "vatix: run.btm [12]  ".
    text += batch_.name + u" [" + Decimal(batch_.line) + u"]  ";
  }
  text += message;
  text += kLineEnd;
  err_.Write(text);
  return kFailure;
}

}  // namespace velmora::vatix
