/*
 * Gathers the POSIX implementations of every platform operation, with std::malloc and std::free
 * for memory, into one table of function pointers that callers reach through NativePlatform. Each
 * designated field names the slot it fills, so the table's other code finds each operation by name
 * rather than by position.
 */
#include <cstdlib>

#include "platform/posix/posix.h"

namespace velmora::vatix {

const PlatformOps& NativePlatform() {
  // A function-local static is built on the first call, once even when threads race, and every
  // later call returns the same object, so a caller may keep the reference for the rest of the
  // program.
  static const PlatformOps ops = {
      .openRead = posix::OpenRead,
      .readFile = posix::ReadBlock,
      .seekFile = posix::SeekFile,
      .isDiskFile = posix::IsDiskFile,
      .closeFile = posix::CloseFile,
      .fileAttributes = posix::ReadAttributes,
      .trueName = posix::TrueName,
      .isTextUnicode = posix::LooksLikeUtf16,
      .errorText = posix::ErrorText,
      .allocate = std::malloc,
      .release = std::free,
      .storeOpen = posix::StoreOpen,
      .storeQuery = posix::StoreQuery,
      .storeSet = posix::StoreSet,
      .storeDelete = posix::StoreDelete,
      .storeEnum = posix::StoreEnum,
      .storeClose = posix::StoreClose,
      .getEnv = posix::GetEnv,
      .setEnv = posix::SetEnv,
      .ansiCodePage = posix::AnsiCodePage,
      .utcTime = posix::GetUtcTime,
      .randomBytes = posix::RandomBytes,
      .stdHandle = posix::StdHandle,
      .isConsole = posix::IsConsole,
      .isPipe = posix::IsPipe,
      .consoleWidth = posix::ConsoleWidth,
      .writeBytes = posix::WriteBytes,
      .writeConsole = posix::WriteConsoleText,
      .readLine = posix::ReadLine,
      .messageBox = posix::ShowMessage,
      .loadLibrary = posix::OpenLibrary,
      .findSymbol = posix::FindSymbol,
      .freeLibrary = posix::CloseLibrary,
      .programFolder = posix::ProgramFolder,
  };
  return ops;
}

}  // namespace velmora::vatix
