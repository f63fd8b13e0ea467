// Writes platform/char_class_table.cpp: the character classes of the
// Windows C runtime for every UTF-16 code unit, so that both builds classify
// alike. Built by the windows preset; run it under Wine:
//
//   cmake --build --preset windows --target gen_char_class_table
//   cmake/wine-run build/windows/gen_char_class_table.exe | tr -d '\r' |
//       clang-format --assume-filename=platform/char_class_table.cpp >platform/char_class_table.cpp
//
// The plugin's own rule is applied here too: U+00A0 (no-break space) is
// white space, and so not graphic. Digits are left out: the plugin's are
// 0-9 alone on both builds, since its numbers are read from those only.
#include <wctype.h>

#include <cstdio>

namespace {

constexpr unsigned kNoBreakSpace = 0xA0;

bool IsSpace(wint_t c) { return c == kNoBreakSpace || iswspace(c); }
bool IsAlpha(wint_t c) { return iswalpha(c); }
bool IsAlnum(wint_t c) { return iswalnum(c); }
bool IsGraph(wint_t c) { return c != kNoBreakSpace && iswgraph(c); }

// One table: the ranges of code units, first and last, in ascending order.
void WriteTable(const char* name, bool (*in)(wint_t)) {
  std::printf("const CharRange %s[] = {\n", name);
  int column = 0;
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    if (!in(wint_t(c))) continue;
    const unsigned first = c;
    while (c < 0xFFFF && in(wint_t(c + 1))) ++c;
    std::printf(column == 0 ? "    " : " ");
    std::printf("{0x%04X, 0x%04X},", first, c);
    column = (column + 1) % 4;
    if (column == 0) std::printf("\n");
  }
  if (column != 0) std::printf("\n");
  std::printf("};\nconst size_t %sCount = sizeof %s / sizeof %s[0];\n\n", name, name, name);
}

}  // namespace

int main() {
  std::printf(
      "// The character classes of the Windows build, for every UTF-16 code unit.\n"
      "// Written by tools/gen_char_class_table.cpp under Wine; do not edit.\n"
      "#include \"platform/char_class_table.h\"\n\n"
      "namespace velmora::vatix {\n\n");
  WriteTable("kSpaceRanges", IsSpace);
  WriteTable("kAlphaRanges", IsAlpha);
  WriteTable("kAlnumRanges", IsAlnum);
  WriteTable("kGraphRanges", IsGraph);
  std::printf("}  // namespace velmora::vatix\n");
  return 0;
}
