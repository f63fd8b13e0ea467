#include "commands/list_file.h"

#include "abi/host_services.h"
#include "abi/limits.h"
#include "engine/pick_line.h"
#include "platform/char_class.h"
#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix {

int IsUsableFile(const char16_t* path) {
  if (!path || !path[0]) return 0;
  // The file the host takes the name for, which is the one a pick reads:
  // where names differ only in letter case, the one the user spelled.
  static char16_t trueName[kTrueNameLength];
  const char16_t* name = QueryTrueName(path, trueName) == 0 ? trueName : path;
  FileAttributes attributes;
  if (!Platform().readAttributes(name, &attributes)) return 0;
  if (attributes.isDevice || attributes.isDirectory || attributes.isVirtual) return 0;
  // The access time plays no part: an empty file with a creation time passes.
  return attributes.creationTime || attributes.lastWriteTime || attributes.size ? 1 : 0;
}

int StripQuotes(char16_t* text) {
  if (!text) return -1;
  char16_t kept[MAX_ARG_LEN];
  int length = 0;
  int quotes = 0;
  for (const char16_t* p = text; *p; ++p) {
    if (*p == u'"') {
      ++quotes;
    } else if (length < MAX_ARG_LEN - 1) {
      kept[length++] = *p;
    }
  }
  kept[length] = 0;
  if (quotes > 0) Copy16(text, MAX_ARG_LEN, kept);
  return quotes;
}

namespace {

// White space at the end of a listed name is no part of it, as at the end of
// a name on the command line; left there, Windows would drop it and Linux
// would look for a file whose name ends in it.
void TrimTrailingSpace(char16_t* text) {
  size_t length = Length16(text);
  while (length > 0 && IsSpace(text[length - 1])) text[--length] = 0;
}

}  // namespace

int ResolveListFile(char16_t* fileName, int codePageIndex) {
  const char16_t* listFile = fileName + 1;
  if (fileName[0] != u'@' || !IsUsableFile(listFile)) return 0;
  // Any line of the list alike, and nothing recorded for the list itself.
  if (PickLine({.fileName = listFile,
                .line = fileName,
                .remembered = 0,
                .codePageIndex = codePageIndex}) != 0 ||
      !fileName[0]) {
    return 2;
  }
  StripQuotes(fileName);
  TrimTrailingSpace(fileName);
  return 0;
}

}  // namespace velmora::vatix
