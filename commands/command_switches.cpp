#include "commands/command_switches.h"

#include <string_view>

#include "abi/host_services.h"
#include "abi/version.h"
#include "commands/argument_limits.h"
#include "parsing/parse_args.h"
#include "parsing/parse_number.h"
#include "platform/utf.h"
#include "report/error_prefix.h"
#include "report/help_texts.h"

namespace velmora::vatix {

namespace {

constexpr int kExitHelp = 0;
constexpr int kExitError = 1;

int ShowHelp(bool withBanner) {
  QPuts(CommandIntroText);
  QPuts(CommandUsageText);
  if (withBanner) {
    Printf(u"\r\n\t\t\t\t%s  %u.%u.%u.%u (%s)\r\n", u"" VATIX_NAME, VATIX_VERSION_MAJOR,
           VATIX_VERSION_MINOR, VATIX_VERSION_BUILD, VATIX_VERSION_REVISION,
           u"" VATIX_PLATFORM_TEXT);
  }
  return kExitHelp;
}

// The value of a numeric switch: the rest of the token after its prefix and
// at most one ":" or "=".
bool ReadValue(std::u16string_view token, std::u16string_view prefix, uint32_t* value) {
  const char16_t* text = token.data() + prefix.size();
  if (*text == u':' || *text == u'=') ++text;
  return ParseNumber(text, value) == 0;
}

int SyntaxError(const char16_t* token) {
  ReportError(u"Syntax error: \"%s\"\r\n", token);
  return kExitError;
}

// One token; the exit code when it ends the command.
std::optional<int> ReadToken(const char16_t* token, CommandOptions& options, char16_t* fileName) {
  const std::u16string_view t(token);
  uint32_t value = 0;
  if (t == u"/?") return ShowHelp(false);
  if (t == u"/??") return ShowHelp(true);
  if (t == u"/B") {
    options.biased = true;
  } else if (t.starts_with(u"/CP")) {
    if (!ReadValue(t, u"/CP", &value)) {
      ReportError(u"Bad code page \"%s\"\r\n", token);
      return kExitError;
    }
    options.codePageIndex = SupportedCodePageIndex(value);
    if (options.codePageIndex < 0) return kExitError;
  } else if (t == u"/H") {
    options.hideAttributions = true;
  } else if (t == u"/LF") {
    options.leadingLineFeed = true;
  } else if (t == u"/NB") {
    options.noByteOrderMark = true;
  } else if (t == u"/NC") {
    options.noConversion = true;
  } else if (t.starts_with(u"/N")) {
    if (!ReadValue(t, u"/N", &value)) return SyntaxError(token);
    if (!RememberedCountInRange(value)) return kExitError;
    options.rememberedCount = int32_t(value);
  } else if (t == u"/Q") {
    options.typographicQuotes = true;
  } else if (t.starts_with(u"/T")) {
    if (!ReadValue(t, u"/T", &value)) return SyntaxError(token);
    if (!TabSizeInRange(value)) return kExitError;
    options.tabSize = value;
  } else if (t.starts_with(u"/W")) {
    if (!ReadValue(t, u"/W", &value)) return SyntaxError(token);
    if (!WidthInRange(value)) return kExitError;
    options.width = value;
  } else if (t.starts_with(u"/#")) {
    if (!ReadValue(t, u"/#", &value)) return SyntaxError(token);
    options.lineNumber = value;
  } else if (t.starts_with(u"/")) {
    ReportError(u"Unknown option: \"%s\"\r\n", token);
    return kExitError;
  } else if (fileName[0]) {
    return SyntaxError(token);
  } else {
    Copy16(fileName, kTrueNameLength, t);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> ReadSwitches(CommandOptions& options, char16_t* fileName) {
  for (int k = 0; k < ArgTable.count; ++k) {
    if (ArgTable.lengths[k] == 0) continue;
    if (const std::optional<int> exitCode = ReadToken(ArgTable.tokens[k], options, fileName)) {
      return exitCode;
    }
  }
  return std::nullopt;
}

}  // namespace velmora::vatix
