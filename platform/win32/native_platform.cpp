/*
 * Builds the table of operations the portable code calls on Windows, covering files, the per-user
 * store, environment, console, message boxes, libraries and the program folder. Each entry points
 * at its Win32 function, and memory goes to the C heap.
 */
#include <cstdlib>

#include "platform/win32/win32.h"

namespace velmora::vatix {

const PlatformOps& NativePlatform() {
  // A function-local static is built once, on the first call, and is thread-safe under C++ rules,
  // so every caller gets the same table. Designated initializers must name fields in their
  // declared order, so a new entry goes where the struct declares it.
  static const PlatformOps ops = {
      .openRead = win32::OpenRead,
      .readFile = win32::ReadBlock,
      .seekFile = win32::SeekFile,
      .isDiskFile = win32::IsDiskFile,
      .closeFile = win32::CloseFile,
      .fileAttributes = win32::ReadAttributes,
      .trueName = win32::TrueName,
      .isTextUnicode = win32::LooksLikeUtf16,
      .errorText = win32::ErrorText,
      .allocate = std::malloc,
      .release = std::free,
      .storeOpen = win32::StoreOpen,
      .storeQuery = win32::StoreQuery,
      .storeSet = win32::StoreSet,
      .storeDelete = win32::StoreDelete,
      .storeEnum = win32::StoreEnum,
      .storeClose = win32::StoreClose,
      .getEnv = win32::GetEnv,
      .setEnv = win32::SetEnv,
      .ansiCodePage = win32::AnsiCodePage,
      .utcTime = win32::GetUtcTime,
      .randomBytes = win32::RandomBytes,
      .stdHandle = win32::StdHandle,
      .isConsole = win32::IsConsole,
      .isPipe = win32::IsPipe,
      .consoleWidth = win32::ConsoleWidth,
      .writeBytes = win32::WriteBytes,
      .writeConsole = win32::WriteConsoleText,
      .readLine = win32::ReadLine,
      .messageBox = win32::ShowMessage,
      .loadLibrary = win32::OpenLibrary,
      .findSymbol = win32::FindSymbol,
      .freeLibrary = win32::CloseLibrary,
      .programFolder = win32::ProgramFolder,
  };
  return ops;
}

}  // namespace velmora::vatix
