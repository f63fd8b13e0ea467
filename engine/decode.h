// Reading a text file's bytes block by block and decoding its characters.
#pragma once

#include <cstdint>

#include "platform/handles.h"
#include "platform/utf.h"

namespace velmora::vatix {

inline constexpr uint32_t kBlockSize = 16384;
// Signal values of a block position.
inline constexpr uint32_t kPositionError = 0xFFFFFFFF;
inline constexpr uint32_t kPositionEnd = 0xFFFFFFFE;
inline constexpr int kErrorTextLength = 1024;
// The error code for a failure whose reason is not known.
inline constexpr uint32_t kUnknownError = 0xFFFFFFFF;

enum Encoding : int { kSingleByte = 0, kUtf16Le = 1, kUtf8 = 2 };

// The next byte of the file (0-255), loading the next block when the current
// one is used up; -2 at the end of the file; -1 after a read error, which it
// reports and answers by releasing the block and the file, or when an
// argument is missing.
int32_t ReadFileByte(UniqueFile* file, const char16_t* name, UniqueBlock* block, uint32_t* count,
                     uint32_t* position);

// Units of a UTF-8 character that the calls after the one that read it hand
// out, taking no bytes: the second half of a surrogate pair, or a U+003F for
// each continuation byte after a four-byte lead that made no character.
struct PendingUnits {
  char16_t unit = 0;
  uint32_t count = 0;
};

// The next UTF-16 unit in the given encoding; 0 at the end of the file and
// after a read error (the position tells which); 0xFFFF without reading when
// the name, block, count, position or pending units are missing. pending
// belongs to the reading like count and position, and starts empty with
// them.
char16_t ReadFileChar(UniqueFile* file, const char16_t* name, int encoding, int codePageIndex,
                      UniqueBlock* block, uint32_t* count, uint32_t* position,
                      PendingUnits* pending);

// The characters that end a line: NUL, LF and CR.
constexpr bool IsTerminator(char16_t c) { return c == 0 || c == u'\n' || c == u'\r'; }

// How many bytes the UTF-8 decoder takes for the character that starts with
// lead (1 to 3), whatever the bytes after it are, as far as lines go. A
// lead F0 to F4 counts alone: the decoder takes the continuation bytes after
// it with it, but each of those alone is a U+003F as well, and neither that
// nor a character beyond U+FFFF is white space or a line end, so lines
// begin and end at the same bytes either way.
inline uint32_t Utf8Length(uint8_t lead) {
  return lead < 0xC0 || lead >= 0xF0 ? 1 : lead < 0xE0 ? 2 : 3;
}

// The character the UTF-8 decoder makes of the Utf8Length(bytes[0]) bytes
// at bytes: U+003F for a byte out of place, and for a lead F0 to F4 (which
// stands in for the character it may start, as Utf8Length says).
inline char16_t Utf8Character(const uint8_t* bytes) {
  constexpr char16_t kReplacement = u'?';
  const auto isContinuation = [](uint8_t byte) { return (byte & 0xC0) == 0x80; };
  const uint8_t lead = bytes[0];
  switch (Utf8Length(lead)) {
    case 2:
      return isContinuation(bytes[1]) ? char16_t(((lead & 0x1F) << 6) | (bytes[1] & 0x3F))
                                      : kReplacement;
    case 3:
      return isContinuation(bytes[1]) && isContinuation(bytes[2])
                 ? char16_t(((lead & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F))
                 : kReplacement;
    default:
      return lead < 0x80 ? char16_t(lead) : kReplacement;
  }
}

// A one-line text for a system error code, in a buffer of kErrorTextLength.
void GetErrorText(uint32_t code, char16_t* buffer);

// Reports a failed system call on a file: the error prefix, heading (a
// format whose %s is the file's name), then the system's text for error on a
// line of its own.
void ReportFileError(const char16_t* heading, const char16_t* name, uint32_t error);

}  // namespace velmora::vatix
