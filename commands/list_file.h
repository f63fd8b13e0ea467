// A file name written "@list" names a file that lists sayings files.
#pragma once

namespace velmora::vatix {

// 1 when path names an existing ordinary file with a time stamp or some
// content; 0 for a null or empty path, a device, a folder or no file.
int IsUsableFile(const char16_t* path);
// Removes every double quote in place. Returns how many, -1 for null.
int StripQuotes(char16_t* text);
// When fileName is "@" and a usable list file, replaces it in place (a
// buffer of at least MAX_ARG_LEN characters) by a name drawn from the list,
// without its double quotes and the white space at its end. Returns 0, or 2
// when no name could be drawn.
int ResolveListFile(char16_t* fileName, int codePageIndex);

}  // namespace velmora::vatix
