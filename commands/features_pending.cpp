/*
 * Each exported feature prints the plugin's error prefix and "Not yet built" on standard error and
 * fails; the function negates the code to -1.
 */
#include "commands/features.h"
#include "plugin/error_prefix.h"
#include "plugin/host_services.h"

namespace velmora::vatix {

namespace {
int NotYetBuilt() {
  ShowErrorPrefix();
  Qprintf(StdErr(), u"Not yet built\r\n");
  return 1;
}
}  // namespace

int VatixCommand(const char16_t*) { return NotYetBuilt(); }
int VatixFunction(char16_t*) { return -NotYetBuilt(); }
int LastVLineVariable(char16_t*) { return NotYetBuilt(); }
int LastVatixVariable(char16_t*) { return NotYetBuilt(); }

}  // namespace velmora::vatix
