#include <optional>

#include "abi/host_services.h"
#include "commands/argument_limits.h"
#include "commands/command_switches.h"
#include "commands/console_output.h"
#include "commands/features.h"
#include "commands/list_file.h"
#include "commands/system_code_page.h"
#include "engine/history_store.h"
#include "engine/pick_line.h"
#include "format/shown_line.h"
#include "parsing/parse_args.h"
#include "platform/platform.h"
#include "platform/utf.h"
#include "report/error_prefix.h"
#include "report/standard_output.h"

namespace velmora::vatix {

namespace {

constexpr int kExitError = 1;
constexpr int kCommandParseFlags = kSplitOnWhiteSpace | kSplitSwitches | kUpperCase;

// The call's buffers; static rather than on the host's stack, since the
// command is never re-entered (one plugin call at a time).
char16_t fileName[kTrueNameLength];
char16_t line[MAX_ARG_LEN];

// The file name from the VATIX variable; left empty when there is none or
// it does not fit.
void ReadDefaultFileName() {
  if (Platform().getEnv(u"VATIX", fileName, kTrueNameLength) >= uint32_t(kTrueNameLength)) {
    fileName[0] = 0;
  }
}

void WriteLine(const CommandOptions& options) {
  if (!options.noByteOrderMark && !QueryIsConsole(StandardOutput()) && WantUnicodeBOM()) {
    QPutc(StandardOutput(), u'\uFEFF');
  }
  if (options.leadingLineFeed) QPutc(StandardOutput(), u'\n');
  Printf(u"%s\r\n", line);
}

}  // namespace

int VatixCommand(const char16_t* arguments) {
  if (!arguments) return kExitError;
  CommandOptions options;
  options.layout.width = uint32_t(GetConsoleWidth());
  fileName[0] = 0;
  line[0] = 0;
  // An overflow has been reported; going on without the arguments would
  // show a line of some other file as if all were well.
  if (ParseArgs(arguments, kCommandParseFlags) < 0) return kExitError;
  if (const std::optional<int> exitCode = ReadSwitches(options, fileName)) return *exitCode;
  if (options.codePageIndex < 0) options.codePageIndex = SystemCodePageIndex();
  if (!fileName[0]) ReadDefaultFileName();
  if (!fileName[0]) {
    ReportError(u"Missing filename\r\n");
    return kExitError;
  }
  if (const int result = ResolveListFile(fileName, options.codePageIndex)) return result;
  // A /# number beyond the file is ignored: the pick is then the ordinary
  // random one, remembered as /N asks (a count of 0 would forget the file).
  const int32_t remembered =
      options.rememberedCount >= 0 ? options.rememberedCount : int32_t(kDefaultRemembered);
  if (const int result = PickLine({.fileName = fileName,
                                   .line = line,
                                   .remembered = remembered,
                                   .biased = options.biased,
                                   .record = true,
                                   .lineNumber = options.lineNumber,
                                   .codePageIndex = options.codePageIndex})) {
    return result;
  }
  Copy16(LastLineText, MAX_ARG_LEN, line);
  LayOutLine(line, options.layout);
  WriteLine(options);
  return 0;
}

}  // namespace velmora::vatix
