/*
 * Shows text in an OK message box over the current foreground window.
 */
#include <windows.h>

#include "platform/os.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

void ShowMessage(const char16_t* text, const char16_t* title) {
  MessageBoxW(GetForegroundWindow(), W(text), W(title), MB_OK);
}

}  // namespace velmora::vatix::os
