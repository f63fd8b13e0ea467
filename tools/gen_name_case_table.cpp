// Writes platform/name_case_table.cpp: the upper case of every UTF-16 code
// unit as the Windows build's system answers it, the case the registry
// folds value names by, so that both builds find a name alike. Built by the
// windows preset; run it under Wine:
//
//   cmake --build --preset windows --target gen_name_case_table
//   cmake/wine-run build/windows/gen_name_case_table.exe | tr -d '\r' |
//       clang-format --assume-filename=platform/name_case_table.cpp >platform/name_case_table.cpp
#include <windows.h>

#include <cstdio>

// The system's own upper-case table, which the registry and the file
// system use: one unit at a time, no locale.
extern "C" __declspec(dllimport) WCHAR NTAPI RtlUpcaseUnicodeChar(WCHAR c);

namespace {

unsigned Upper(unsigned c) { return RtlUpcaseUnicodeChar(WCHAR(c)); }

// The units that have an upper case, as runs of neighbours whose upper
// cases are neighbours too: first, last, the upper case of first.
void WriteTable() {
  std::printf("const CaseRange kUpperCaseRanges[] = {\n");
  int column = 0;
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    if (Upper(c) == c) continue;
    const unsigned first = c;
    while (c < 0xFFFF && Upper(c + 1) != c + 1 && Upper(c + 1) == Upper(first) + (c + 1 - first)) {
      ++c;
    }
    std::printf(column == 0 ? "    " : " ");
    std::printf("{0x%04X, 0x%04X, 0x%04X},", first, c, Upper(first));
    column = (column + 1) % 3;
    if (column == 0) std::printf("\n");
  }
  if (column != 0) std::printf("\n");
  std::printf(
      "};\nconst size_t kUpperCaseRangesCount = sizeof kUpperCaseRanges / sizeof "
      "kUpperCaseRanges[0];\n\n");
}

}  // namespace

int main() {
  std::printf(
      "// The upper case of every UTF-16 code unit that has one, as the Windows\n"
      "// build's registry folds value names.\n"
      "// Written by tools/gen_name_case_table.cpp under Wine; do not edit.\n"
      "#include \"platform/name_case_table.h\"\n\n"
      "namespace velmora::vatix {\n\n");
  WriteTable();
  std::printf("}  // namespace velmora::vatix\n");
  return 0;
}
