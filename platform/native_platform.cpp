#include <cstdlib>

#include "platform/os.h"

namespace velmora::vatix {

const PlatformOps& NativePlatform() {
  static const PlatformOps ops = {
      .openRead = os::OpenRead,
      .readFile = os::ReadBlock,
      .seekFile = os::SeekFile,
      .isDiskFile = os::IsDiskFile,
      .closeFile = os::CloseFile,
      .fileAttributes = os::ReadAttributes,
      .trueName = os::TrueName,
      .isTextUnicode = os::LooksLikeUtf16,
      .errorText = os::ErrorText,
      .findHole = os::FindHole,
      .allocate = std::malloc,
      .release = std::free,
      .storeOpen = os::StoreOpen,
      .storeOpenToRead = os::StoreOpenToRead,
      .storeQuery = os::StoreQuery,
      .storeSet = os::StoreSet,
      .storeDelete = os::StoreDelete,
      .storeEnum = os::StoreEnum,
      .storeClose = os::StoreClose,
      .getEnv = os::GetEnv,
      .setEnv = os::SetEnv,
      .ansiCodePage = os::AnsiCodePage,
      .utcTime = os::GetUtcTime,
      .randomBytes = os::RandomBytes,
      .stdHandle = os::StdHandle,
      .isConsole = os::IsConsole,
      .isPipe = os::IsPipe,
      .consoleWidth = os::ConsoleWidth,
      .writeBytes = os::WriteBytes,
      .writeConsole = os::WriteConsoleText,
      .readLine = os::ReadLine,
      .messageBox = os::ShowMessage,
      .loadLibrary = os::OpenLibrary,
      .findSymbol = os::FindSymbol,
      .freeLibrary = os::CloseLibrary,
      .programFolder = os::ProgramFolder,
      .saveStandardInput = os::SaveStandardInput,
      .removeSavedInput = os::RemoveSavedInput,
  };
  return ops;
}

}  // namespace velmora::vatix
