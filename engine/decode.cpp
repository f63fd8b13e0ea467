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

// Every byte of a sequence is consumed before it is looked at, so that the
// bytes a character took are exact; the end of the file inside one gives 0.
char16_t DecodeUtf8(int32_t lead, UniqueFile* file, const char16_t* name, UniqueBlock* block,
                    uint32_t* count, uint32_t* position) {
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
  if (*position >= *count) {
    uint32_t error = 0;
    if (!Platform().readBlock(file->get(), block->get(), kBlockSize, count, &error)) {
      return FailRead(file, name, block, count, position, error);
    }
    if (*count == 0) {
      *position = kPositionEnd;
      return -2;
    }
    *position = 0;
  }
  return block->get()[(*position)++];
}

char16_t ReadFileChar(UniqueFile* file, const char16_t* name, int encoding, int codePageIndex,
                      UniqueBlock* block, uint32_t* count, uint32_t* position) {
  if (!name || !block || !*block || !count || !position) return 0xFFFF;
  const int32_t b0 = ReadFileByte(file, name, block, count, position);
  if (b0 < 0) return 0;
  switch (encoding) {
    case kUtf16Le: {
      const int32_t b1 = ReadFileByte(file, name, block, count, position);
      return b1 < 0 ? 0 : char16_t(b0 | (b1 << 8));
    }
    case kUtf8:
      return DecodeUtf8(b0, file, name, block, count, position);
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
