#include "format/word_wrap.h"

#include "format/scratch_line.h"
#include "format/tabs_and_marks.h"
#include "platform/char_class.h"

namespace velmora::vatix {

namespace {

constexpr char16_t kNoBreakSpace = u'\u00A0';

// White space in front of a free-standing dash or a double hyphen would
// start the next line with the dash, so it is no place to break.
bool IsSpaceBreak(const char16_t* at) {
  if (!IsSpace(at[0]) || at[0] == kNoBreakSpace) return false;
  return !(at[1] == u'-' && (at[2] == u'-' || IsSpace(at[2])));
}

bool IsHyphenBreak(const char16_t* at) {
  return at[0] == u'-' && IsAlpha(at[-1]) && IsAlpha(at[1]);
}

const char16_t* SkipSpace(const char16_t* p) {
  while (IsSpace(*p)) ++p;
  return p;
}

// Copies the piece up to the line-break mark at its end and returns where the
// next piece starts. An attribution mark before it ends the piece instead
// and becomes the line break itself.
const char16_t* CopyUpToMark(const char16_t* piece, const char16_t* mark, ScratchLine& result) {
  const char16_t* p = piece;
  while (p < mark && *p != kAttributionMark) result.Append(*p++);
  result.Append(kLineBreakMark);
  return p + 1;
}

// Ends the piece of a full window and returns where the next piece starts.
const char16_t* BreakFullWindow(const char16_t* piece, int width, int spaceBreak, int hyphenBreak,
                                ScratchLine& result) {
  const int halfWidth = width / 2;
  if (spaceBreak < halfWidth) {
    // No good place to break: cut at the width and go straight on.
    result.Append(piece, width);
    const char16_t* next = piece + width;
    if (*next == kLineBreakMark) ++next;
    return SkipSpace(next);
  }
  // A hyphen is the better break only with at least two characters between
  // it and the white space; otherwise the line ends before the white space.
  const int length =
      hyphenBreak >= halfWidth && hyphenBreak > spaceBreak + 2 ? hyphenBreak + 1 : spaceBreak;
  result.Append(piece, length);
  result.Append(kLineBreakMark);
  return SkipSpace(piece + length);
}

}  // namespace

int WordWrap(char16_t* line, int width) {
  if (!line) return -1;
  // Negative widths are never asked for; they leave the line as it is.
  if (!line[0] || width <= 0) return 0;
  ScratchLine result;
  const char16_t* piece = line;
  for (;;) {
    int spaceBreak = -1;
    int hyphenBreak = -1;
    int k = 0;
    for (; k < width; ++k) {
      const char16_t* at = piece + k;
      if (*at == 0 || *at == kLineBreakMark) break;
      if (IsSpaceBreak(at)) {
        spaceBreak = k;
        hyphenBreak = -1;
      }
      if (k > 0 && k < width - 1 && IsHyphenBreak(at)) hyphenBreak = k;
    }
    if (k == width) {
      piece = BreakFullWindow(piece, width, spaceBreak, hyphenBreak, result);
    } else if (piece[k] == kLineBreakMark) {
      piece = CopyUpToMark(piece, piece + k, result);
    } else {
      result.Append(piece, k);
      break;
    }
  }
  result.CopyTo(line);
  return 0;
}

}  // namespace velmora::vatix
