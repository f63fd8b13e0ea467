#include "host/tools/host_tools.h"

#include "abi/version.h"
#include "host/lines/batch_file.h"
#include "host/tools/fortune_converter.h"

namespace velmora::vatix {

namespace {

// Writes the sayings of every collection; a collection that cannot be read
// is reported and the others still run.
int ConvertFortunes(const std::vector<std::u16string>& files, OutputStream& out,
                    const HostReport& report) {
  int status = 0;
  for (const std::u16string& file : files) {
    std::vector<std::u16string> lines;
    std::u16string error;
    if (!ReadBatchFile(file, lines, error)) {
      report(u"cannot read \"" + file + u"\": " + error);
      status = 2;
      continue;
    }
    for (const std::u16string& saying : SayingsFromFortunes(lines)) {
      out.Write(saying + std::u16string(kLineEnd));
    }
  }
  return status;
}

}  // namespace

int RunHostTool(HostTool tool, const std::vector<std::u16string>& files, OutputStream& out,
                const HostReport& report) {
  switch (tool) {
    case HostTool::kVersion:
      out.Write(u"vatix " VATIX_VERSION_TEXT + std::u16string(kLineEnd));
      return 0;
    case HostTool::kHistory:
      return ListHistory(files.empty() ? nullptr : &files.front(), out, report);
    case HostTool::kForget:
      return ForgetHistory(files.front(), report);
    case HostTool::kForgetAll:
      return ForgetAllHistories(report);
    case HostTool::kFromFortune:
      return ConvertFortunes(files, out, report);
    case HostTool::kNone:
      break;
  }
  return 0;
}

}  // namespace velmora::vatix
