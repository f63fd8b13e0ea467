/*
 * Checks the fixed table of single-byte code pages. SupportedCodePages lists the pages in a set
 * order, and CodePageIndex maps each page to its position and any other number to -1. Each
 * CodePageTables row holds 128 UTF-16 values, one for each of the bytes 0x80–0xFF. Spot values are
 * compared, and for every page the positions holding '?' must match a given set exactly.
 */
#include "engine/code_pages.h"

#include <gtest/gtest.h>

#include <set>

namespace velmora::vatix {
namespace {

TEST(CodePagesTest, IndexFindsEveryPageAndNothingElse) {
  // This order is the table's, so index 0 is 1252.
  const uint32_t pages[] = {1252, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258, 437, 720,
                            737,  775,  850,  852,  855,  857,  858,  862,  866,  874};
  for (int i = 0; i < kCodePageCount; ++i) {
    EXPECT_EQ(SupportedCodePages[i], pages[i]) << i;
    EXPECT_EQ(CodePageIndex(pages[i]), i) << pages[i];
  }
  // Near misses (1259, 860), UTF-8 and UTF-16 page numbers, 0 and the largest value all give -1.
  for (const uint32_t other : {0u, 65001u, 1200u, 1259u, 860u, 0xFFFFFFFFu}) {
    EXPECT_EQ(CodePageIndex(other), -1) << other;
  }
}

struct TellingRow {
  const char* what;
  uint32_t codePage;
  uint8_t byte;
  char16_t expected;
};

TEST(CodePagesTest, TellingRows) {
  const TellingRow rows[] = {
      {"euro sign of the Windows pages", 1252, 0x80, 0x20AC},
      {"last special of 1252", 1252, 0x9F, 0x0178},
      {"1252 quote", 1252, 0x93, 0x201C},
      {"Cyrillic euro sits at 88", 1251, 0x88, 0x20AC},
      {"858 puts the euro where 850 has dotless i", 858, 0xD5, 0x20AC},
      {"850 dotless i", 850, 0xD5, 0x0131},
      {"Thai euro", 874, 0x80, 0x20AC},
      {"Thai no-break space", 874, 0xA0, 0x00A0},
      {"DOS light shade", 437, 0xB0, 0x2591},
      {"DOS Cyrillic A", 866, 0x80, 0x0410},
      {"Hebrew alef", 862, 0x80, 0x05D0},
      {"Arabic DOS keeps its letters", 720, 0x98, 0x0621},
      {"Greek capital alpha of 1253", 1253, 0xC1, 0x0391},
      {"Vietnamese combining grave", 1258, 0xCC, 0x0300},
  };
  for (const TellingRow& row : rows) {
    const int index = CodePageIndex(row.codePage);
    ASSERT_GE(index, 0) << row.what;
    // The tables cover only the upper half, so a byte is looked up at byte − 0x80; 0x93, for
    // example, is slot 0x13.
    EXPECT_EQ(CodePageTables[index][row.byte - 0x80], row.expected) << row.what;
  }
}

// Bytes left undefined by each page (and the C1 slots of 720) read as "?";
// no other position does.
TEST(CodePagesTest, QuestionMarksStandExactlyForUndefinedBytes) {
  auto range = [](int from, int to) {
    std::set<int> bytes;
    for (int b = from; b <= to; ++b) bytes.insert(b);
    return bytes;
  };
  auto join = [](std::initializer_list<std::set<int>> parts) {
    std::set<int> all;
    for (const auto& part : parts) all.insert(part.begin(), part.end());
    return all;
  };
  // An empty set means the page has no '?' anywhere in its upper half.
  const std::pair<uint32_t, std::set<int>> expected[] = {
      {1252, {0x81, 0x8D, 0x8F, 0x90, 0x9D}},
      {1250, {0x81, 0x83, 0x88, 0x90, 0x98}},
      {1251, {0x98}},
      {1253, join({{0x81, 0x88, 0x8A},
                   range(0x8C, 0x90),
                   {0x98, 0x9A},
                   range(0x9C, 0x9F),
                   {0xAA, 0xD2, 0xFF}})},
      {1254, join({{0x81}, range(0x8D, 0x90), {0x9D, 0x9E}})},
      {1255, join({{0x81, 0x8A},
                   range(0x8C, 0x90),
                   {0x9A},
                   range(0x9C, 0x9F),
                   {0xCA},
                   range(0xD9, 0xDF),
                   {0xFB, 0xFC, 0xFF}})},
      {1256, {}},
      {1257, {0x81, 0x83, 0x88, 0x8A, 0x8C, 0x90, 0x98, 0x9A, 0x9C, 0x9F, 0xA1, 0xA5}},
      {1258, join({{0x81, 0x8A}, range(0x8D, 0x90), {0x9A, 0x9D, 0x9E}})},
      {437, {}},
      {720, join({{0x80, 0x81, 0x84, 0x86}, range(0x8D, 0x90)})},
      {737, {}},
      {775, {}},
      {850, {}},
      {852, {}},
      {855, {}},
      {857, {0xD5, 0xE7, 0xF2}},
      {858, {}},
      {862, {}},
      {866, {}},
      {874, join({range(0x81, 0x84), range(0x86, 0x90), range(0x98, 0x9F), range(0xDB, 0xDE),
                  range(0xFC, 0xFF)})},
  };
  for (const auto& [codePage, questionMarks] : expected) {
    const int index = CodePageIndex(codePage);
    ASSERT_GE(index, 0) << codePage;
    std::set<int> found;
    for (int j = 0; j < 128; ++j) {
      // Slot j is stored back as its byte 0x80 + j, so it compares with the sets above.
      if (CodePageTables[index][j] == u'?') found.insert(0x80 + j);
      // The upper half never falls back to the C1 controls or ASCII.
      EXPECT_FALSE(CodePageTables[index][j] >= 0x80 && CodePageTables[index][j] <= 0x9F)
          << codePage << " byte " << std::hex << 0x80 + j;
    }
    // Comparing whole sets catches a missing '?' as well as an extra one.
    EXPECT_EQ(found, questionMarks) << codePage;
  }
}

}  // namespace
}  // namespace velmora::vatix
