#include "report/error_prefix.h"

#include "abi/host_services.h"
#include "abi/limits.h"
#include "abi/version.h"
#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix {

void* StdErr() { return Platform().stdHandle(StdStream::kError); }

int ShowErrorPrefix() {
  Qprintf(StdErr(), u"%s plugin: ", u"" VATIX_NAME);
  char16_t buffer[MAX_ARG_LEN] = {};
  Copy16(buffer, MAX_ARG_LEN, u"%_batch");
  ExpandVariables(buffer, 1);
  if (buffer[0] == u'0') return 0;
  Copy16(buffer, MAX_ARG_LEN, u"%_batchname [%_batchline]  ");
  ExpandVariables(buffer, 1);
  // The location is text, not a format: a "%" in the name stays as it is.
  Qprintf(StdErr(), u"%s", buffer);
  return 0;
}

}  // namespace velmora::vatix
