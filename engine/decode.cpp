#include "engine/decode.h"

#include <string>

#include "abi/host_services.h"
#include "engine/code_pages.h"
#include "platform/char_class.h"
#include "platform/utf.h"
#include "report/error_prefix.h"

namespace velmora::vatix {

namespace {

// Reports a failed read and releases the file and its block, so that every
// caller only has to return.
int32_t FailRead(UniqueFile* file, const char16_t* name, UniqueBlock* block, uint32_t* count,
                 uint32_t* position, uint32_t error) {
  ReportFileError(u"Error reading \"%s\":\r\n", name, error);
  block->reset();
  file->reset();
  *count = 0;
  *position = kPositionError;
  return -1;
}

// Loads the next block once the one held is used up. 1 when a byte stands
// at the position; 0 at the end of the file, which leaves the count and the
// position as they were; -1 after a read error, which it reports.
int32_t Refill(UniqueFile* file, const char16_t* name, UniqueBlock* block, uint32_t* count,
               uint32_t* position) {
  if (*position < *count) return 1;
  uint32_t got = 0, error = 0;
  if (!Platform().readBlock(file->get(), block->get(), kBlockSize, &got, &error)) {
    return FailRead(file, name, block, count, position, error);
  }
  if (got == 0) return 0;
  *count = got;
  *position = 0;
  return 1;
}

// A lead F0 to F4 with the continuation bytes after it, up to three: three
// that spell a character beyond U+FFFF make it, as a surrogate pair;
// otherwise the lead and each continuation byte taken are a U+003F, as each
// would be alone. The first byte that is no continuation is only looked at,
// so that it starts the next character and ends a line where it did.
char16_t DecodeFourBytes(uint8_t lead, UniqueFile* file, const char16_t* name, UniqueBlock* block,
                         uint32_t* count, uint32_t* position, PendingUnits* pending) {
  uint32_t value = lead & 0x07;
  uint32_t taken = 0;
  for (; taken < 3; ++taken) {
    const int32_t held = Refill(file, name, block, count, position);
    if (held < 0) return 0;
    if (held == 0) break;
    const uint8_t b = block->get()[*position];
    if ((b & 0xC0) != 0x80) break;
    ++*position;
    value = value << 6 | (b & 0x3F);
  }
  if (taken == 3 && value >= 0x10000 && value <= 0x10FFFF) {
    *pending = {char16_t(0xDC00 | (value & 0x3FF)), 1};
    return char16_t(0xD800 | ((value - 0x10000) >> 10));
  }
  *pending = {u'?', taken};
  return u'?';
}

// Every byte of a sequence of two or three is consumed before it is looked
// at, so that the bytes a character took are exact; the end of the file
// inside one gives 0.
char16_t DecodeUtf8(int32_t lead, UniqueFile* file, const char16_t* name, UniqueBlock* block,
                    uint32_t* count, uint32_t* position, PendingUnits* pending) {
  if (lead >= 0xF0 && lead <= 0xF4) {
    return DecodeFourBytes(uint8_t(lead), file, name, block, count, position, pending);
  }
  uint8_t bytes[3] = {uint8_t(lead)};
  for (uint32_t i = 1; i < Utf8Length(bytes[0]); ++i) {
    const int32_t b = ReadFileByte(file, name, block, count, position);
    if (b < 0) return 0;
    bytes[i] = uint8_t(b);
  }
  return Utf8Character(bytes);
}

}  // namespace

int32_t ReadFileByte(UniqueFile* file, const char16_t* name, UniqueBlock* block, uint32_t* count,
                     uint32_t* position) {
  if (!file || !*file || !name || !block || !*block || !count || !position) return -1;
  const int32_t held = Refill(file, name, block, count, position);
  if (held < 0) return -1;
  if (held == 0) {
    *count = 0;
    *position = kPositionEnd;
    return -2;
  }
  return block->get()[(*position)++];
}

char16_t ReadFileChar(UniqueFile* file, const char16_t* name, int encoding, int codePageIndex,
                      UniqueBlock* block, uint32_t* count, uint32_t* position,
                      PendingUnits* pending) {
  if (!name || !block || !*block || !count || !position || !pending) return 0xFFFF;
  if (pending->count > 0) {
    --pending->count;
    return pending->unit;
  }
  const int32_t b0 = ReadFileByte(file, name, block, count, position);
  if (b0 < 0) return 0;
  switch (encoding) {
    case kUtf16Le: {
      const int32_t b1 = ReadFileByte(file, name, block, count, position);
      return b1 < 0 ? 0 : char16_t(b0 | (b1 << 8));
    }
    case kUtf8:
      return DecodeUtf8(b0, file, name, block, count, position, pending);
    default:
      return b0 < 0x80 ? char16_t(b0) : CodePageTables[codePageIndex][b0 - 0x80];
  }
}

void GetErrorText(uint32_t code, char16_t* buffer) {
  if (code == kUnknownError) {
    Copy16(buffer, kErrorTextLength, u"Unknown error");
  } else if (!Platform().errorText(code, buffer, kErrorTextLength)) {
    const std::string number = std::to_string(int32_t(code));
    Copy16(buffer, kErrorTextLength, u"Error " + std::u16string(number.begin(), number.end()));
  }
  size_t length = Length16(buffer);
  while (length > 0 && IsSpace(buffer[length - 1])) --length;
  buffer[length] = 0;
}

void ReportFileError(const char16_t* heading, const char16_t* name, uint32_t error) {
  char16_t text[kErrorTextLength] = {};
  GetErrorText(error, text);
  ReportError(heading, name);
  Qprintf(StdErr(), u"%s\r\n", text);
}

}  // namespace velmora::vatix
