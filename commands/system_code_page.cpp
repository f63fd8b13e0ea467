/*
 * Maps the platform's ANSI code page to its supported index, defaulting to 0.
 */
#include "commands/system_code_page.h"

#include "engine/code_pages.h"
#include "platform/platform.h"

namespace velmora::vatix {

int SystemCodePageIndex() {
  const int index = CodePageIndex(Platform().ansiCodePage());
  return index < 0 ? 0 : index;
}

}  // namespace velmora::vatix
