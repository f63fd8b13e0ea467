/*
 * Sends each host tool to the function that does its work, passing the file names and output it
 * needs, and returns that tool's exit status.
 */
#include "host/tools/host_tools.h"

#include "abi/version.h"
#include "host/tools/fortune_conversion.h"

namespace velmora::vatix {

ExitStatus RunHostTool(HostTool tool, const std::vector<std::u16string>& files, OutputStream& out,
                       const HostReport& report) {
  switch (tool) {
    case HostTool::kVersion:
      out.Write(u"vatix " VATIX_VERSION_TEXT + std::u16string(kLineEnd));
      return kSuccess;
    case HostTool::kHistory:
      // With no name, every remembered file is listed; otherwise only the first name is.
      return ListHistory(files.empty() ? nullptr : &files.front(), out, report);
    case HostTool::kForget:
      // Needs at least one name, since front() reads the first.
      return ForgetHistory(files.front(), report);
    case HostTool::kForgetAll:
      return ForgetAllHistories(report);
    case HostTool::kFromFortune:
      return ConvertFortunes(files, out, report);
    // No tool to run counts as success.
    case HostTool::kNone:
      break;
  }
  return kSuccess;
}

}  // namespace velmora::vatix
