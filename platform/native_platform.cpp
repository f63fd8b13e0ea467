/*
 * Fills the platform table of the running build, pointing each PlatformOps member at the os::
 * function of the same role, except allocate and release, which go straight to the C runtime's
 * malloc and free. Platform() hands out this table whenever SetPlatform has installed no other, so
 * every system call the program makes passes through these entries by default.
 */
#include <cstdlib>

#include "platform/os.h"

namespace velmora::vatix {

// The table is a function-local static, built once on the first call with thread-safe
// initialization and kept to the end of the run, so the returned reference never dangles.
const PlatformOps& NativePlatform() {
  // Designated initializers must follow the member order of PlatformOps, and a member left out
  // would be value-initialized to a null pointer.
  static const PlatformOps ops = {
      .openRead = os::OpenRead,
      .openStream = os::OpenStream,
      .openStandardInput = os::OpenStandardInput,
      .readBlock = os::ReadBlock,
      .seekFile = os::SeekFile,
      .isDiskFile = os::IsDiskFile,
      .fileSize = os::FileSize,
      .closeFile = os::CloseFile,
      .readAttributes = os::ReadAttributes,
      .existsAsSpelled = os::ExistsAsSpelled,
      .trueName = os::TrueName,
      .errorText = os::ErrorText,
      .findHole = os::FindHole,
      .listFolder = os::ListFolder,
      .allocate = std::malloc,
      .release = std::free,
      .keepFreedMemory = os::KeepFreedMemory,
      .mapLargePages = os::MapLargePages,
      .unmapLargePages = os::UnmapLargePages,
      .storeOpen = os::StoreOpen,
      .storeOpenToRead = os::StoreOpenToRead,
      .storeQuery = os::StoreQuery,
      .storeSet = os::StoreSet,
      .storeDelete = os::StoreDelete,
      .storeEnum = os::StoreEnum,
      .storeClose = os::StoreClose,
      .sameStoreName = os::SameStoreName,
      .getEnv = os::GetEnv,
      .setEnv = os::SetEnv,
      .ansiCodePage = os::AnsiCodePage,
      .getUtcTime = os::GetUtcTime,
      .randomBytes = os::RandomBytes,
      .stdHandle = os::StdHandle,
      .isConsole = os::IsConsole,
      .isPipe = os::IsPipe,
      .consoleWidth = os::ConsoleWidth,
      .writeBytes = os::WriteBytes,
      .writeConsoleText = os::WriteConsoleText,
      .readLine = os::ReadLine,
      .showMessage = os::ShowMessage,
      .openLibrary = os::OpenLibrary,
      .findSymbol = os::FindSymbol,
      .closeLibrary = os::CloseLibrary,
      .programFolder = os::ProgramFolder,
      .saveStandardInput = os::SaveStandardInput,
      .removeSavedInput = os::RemoveSavedInput,
      .isSavedInput = os::IsSavedInput,
      .identifyName = os::IdentifyName,
      .identifyFile = os::IdentifyFile,
      .cacheOpen = os::CacheOpen,
      .cacheIdentify = os::CacheIdentify,
      .cacheWrite = os::CacheWrite,
      .cachePath = os::CachePath,
      .cacheList = os::CacheList,
      .cacheRemove = os::CacheRemove,
      .isStandardOutput = os::IsStandardOutput,
  };
  // Returns the same static each call.
  return ops;
}

}  // namespace velmora::vatix
