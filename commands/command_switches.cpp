/*
 * Reads the VATIX command's tokens from ArgTable into CommandOptions and the file name.
 * ReadSwitches walks them left to right and stops at the first token that yields an exit code.
 * ReadToken finds the switch with FindVatixSwitch, parses a value when its form takes one, checks
 * the range and stores it, then passes the switch to ApplyLayoutSwitch so the layout follows the
 * same rules as --match. Help switches print and end with 0; each error is reported and ends with
 * 1.
 */
#include "commands/command_switches.h"

#include <string_view>

#include "abi/host_services.h"
#include "abi/vatix_switches.h"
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
    // Prefixing u"" joins each narrow macro into a UTF-16 literal, as %s takes char16_t strings.
    Printf(u"\r\n\t\t\t\t%s  %u.%u.%u.%u (%s)\r\n", u"" VATIX_NAME, VATIX_VERSION_MAJOR,
           VATIX_VERSION_MINOR, VATIX_VERSION_BUILD, VATIX_VERSION_REVISION,
           u"" VATIX_PLATFORM_TEXT);
  }
  return kExitHelp;
}

// The value of a numeric switch: the rest of the token after its name and
// at most one ":" or "=".
bool ReadValue(const char16_t* token, std::u16string_view name, uint32_t* value) {
  const char16_t* text = token + name.size();
  // So "/W:60", "/W=60" and "/W60" all hand ParseNumber "60"; only one separator is skipped, so
  // "/W::60" hands it ":60".
  if (*text == u':' || *text == u'=') ++text;
  return ParseNumber(text, value) == 0;
}

int SyntaxError(const char16_t* token) {
  ReportError(u"Syntax error: \"%s\"\r\n", token);
  return kExitError;
}

// A token that names no switch: an unknown switch, or the file name.
std::optional<int> ReadOtherToken(const char16_t* token, char16_t* fileName) {
  const std::u16string_view t(token);
  if (t.starts_with(u"/")) {
    ReportError(u"Unknown option: \"%s\"\r\n", token);
    return kExitError;
  }
  // A second file name is a syntax error rather than replacing the first.
  if (fileName[0]) return SyntaxError(token);
  Copy16(fileName, kTrueNameLength, t);
  return std::nullopt;
}

// One token; the exit code when it ends the command.
std::optional<int> ReadToken(const char16_t* token, CommandOptions& options, char16_t* fileName) {
  const VatixSwitchForm* form = FindVatixSwitch(token);
  if (!form) return ReadOtherToken(token, fileName);
  uint32_t value = 0;
  // For a switch without a value nothing is parsed and value stays 0.
  if (form->takesValue && !ReadValue(token, form->slash, &value)) {
    if (form->id != VatixSwitch::kCodePage) return SyntaxError(token);
    ReportError(u"Bad code page \"%s\"\r\n", token);
    return kExitError;
  }
  switch (form->id) {
    case VatixSwitch::kHelp:
      return ShowHelp(false);
    case VatixSwitch::kHelpWithVersion:
      return ShowHelp(true);
    case VatixSwitch::kBiased:
      options.biased = true;
      break;
    case VatixSwitch::kHideAttributions:
    case VatixSwitch::kNoConversion:
    case VatixSwitch::kTypographicQuotes:
      break;  // the layout's alone, set below
    case VatixSwitch::kLeadingLineFeed:
      options.leadingLineFeed = true;
      break;
    case VatixSwitch::kNoByteOrderMark:
      options.noByteOrderMark = true;
      break;
    case VatixSwitch::kRememberedCount:
      if (!RememberedCountInRange(value)) return kExitError;
      options.rememberedCount = int32_t(value);
      break;
    case VatixSwitch::kTabSize:
      // Tab size and width are only checked here; ApplyLayoutSwitch below stores them, so a
      // refused value never reaches the layout.
      if (!TabSizeInRange(value)) return kExitError;
      break;
    case VatixSwitch::kWidth:
      if (!WidthInRange(value)) return kExitError;
      break;
    case VatixSwitch::kCodePage:
      options.codePageIndex = SupportedCodePageIndex(value);
      if (options.codePageIndex < 0) return kExitError;
      break;
    case VatixSwitch::kLineNumber:
      options.lineNumber = value;
      break;
  }
  // As --match lays out what it shows.
  ApplyLayoutSwitch(form->id, value, options.layout);
  return std::nullopt;
}

}  // namespace

std::optional<int> ReadSwitches(CommandOptions& options, char16_t* fileName) {
  for (int k = 0; k < ArgTable.count; ++k) {
    if (ArgTable.lengths[k] == 0) continue;
    // The first exit code ends the loop, so later tokens go unread: "/? /X" shows help and never
    // reports /X.
    if (const std::optional<int> exitCode = ReadToken(ArgTable.tokens[k], options, fileName)) {
      return exitCode;
    }
  }
  return std::nullopt;
}

}  // namespace velmora::vatix
