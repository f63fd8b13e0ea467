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
void WriteTable(const char* prefix, bool (*in)(wint_t)) {
  char name[64];
  std::snprintf(name, sizeof name, "%sRanges", prefix);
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
  std::printf("};\nconst size_t %sCount = sizeof %s / sizeof %s[0];\n", name, name, name);
  // Whether any of the 256 units from k << 8 on is in the class: bit k % 64
  // of word k / 64. Most units then need no search.
  unsigned long long blocks[4] = {};
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    if (in(wint_t(c))) blocks[c >> 14] |= 1ULL << ((c >> 8) & 63);
  }
  std::printf("const uint64_t %sBlocks[4] = {0x%016llX, 0x%016llX, 0x%016llX, 0x%016llX};\n\n",
              prefix, blocks[0], blocks[1], blocks[2], blocks[3]);
}

}  // namespace

int main() {
  std::printf(
      "// The character classes of the Windows build, for every UTF-16 code unit.\n"
      "// Written by tools/gen_char_class_table.cpp under Wine; do not edit.\n"
      "#include \"platform/char_class_table.h\"\n\n"
      "namespace velmora::vatix {\n\n");
  WriteTable("kSpace", IsSpace);
  WriteTable("kAlpha", IsAlpha);
  WriteTable("kAlnum", IsAlnum);
  WriteTable("kGraph", IsGraph);
  std::printf("}  // namespace velmora::vatix\n");
  return 0;
}
