#include <cstdio>

#include "platform/platform.h"
#include "platform/posix/store_export.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

namespace {

constexpr size_t kLineWidth = 76;  // where long data breaks, as regedit breaks it

void AppendQuoted(std::string& out, std::u16string_view text) {
  out += '"';
  for (const char c : ToSystemBytes(text)) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

// Text that the quoted form gives back byte for byte: whole UTF-16 units,
// one terminator at the end and none before, no line breaks, and units
// that read back as written.
bool IsPlainString(const std::vector<uint8_t>& data, std::u16string* text) {
  if (data.size() < 2 || data.size() % 2 != 0) return false;
  text->clear();
  for (size_t i = 0; i + 2 < data.size(); i += 2)
    text->push_back(char16_t(data[i] | data[i + 1] << 8));
  if (data[data.size() - 2] != 0 || data.back() != 0) return false;
  constexpr std::u16string_view kBreaksAndNull(u"\n\r\0", 3);
  return text->find_first_of(kBreaksAndNull) == std::u16string::npos && ReadsBackAsWritten(*text);
}

void AppendBytes(std::string& out, size_t lineStart, const std::vector<uint8_t>& data) {
  // By hand: a full store holds some 16,000 bytes, each one a formatted
  // print otherwise.
  constexpr char kHexDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < data.size(); ++i) {
    out += kHexDigits[data[i] >> 4];
    out += kHexDigits[data[i] & 0xF];
    if (i + 1 == data.size()) break;
    out += ',';
    if (out.size() - lineStart > kLineWidth) {
      out += "\\\n  ";
      lineStart = out.size() - 2;
    }
  }
}

void AppendData(std::string& out, size_t lineStart, const StoreValue& value) {
  std::u16string text;
  if (value.type == kStoreString && IsPlainString(value.data, &text)) {
    AppendQuoted(out, text);
  } else if (value.type == kStoreDword && value.data.size() == 4) {
    char dword[16];
    std::snprintf(dword, sizeof dword, "dword:%08x",
                  unsigned(value.data[0] | value.data[1] << 8 | value.data[2] << 16 |
                           uint32_t(value.data[3]) << 24));
    out += dword;
  } else {
    if (value.type == kStoreBinary) {
      out += "hex:";
    } else {
      char prefix[24];
      std::snprintf(prefix, sizeof prefix, "hex(%x):", unsigned(value.type));
      out += prefix;
    }
    AppendBytes(out, lineStart, value.data);
  }
}

}  // namespace

std::string FormatStore(const StoreContent& content) {
  // Room for the whole text at once (a name's unit takes up to three bytes,
  // a byte of data three digits and a comma, with room for the breaks), so
  // that a full store is not copied and faulted in anew as it grows.
  size_t room = kStoreHeader.size() + content.before.size() + content.after.size() + 64;
  content.values.ForEach([&room](const StoreValue& value) {
    room += 3 * value.name.size() + 4 * value.data.size() + 32;
  });
  std::string out;
  out.reserve(room);
  out += kStoreHeader;
  out.append("\n\n").append(content.before);
  out.append("[").append(kStoreKey).append("]\n");
  content.values.ForEach([&out](const StoreValue& value) {
    const size_t lineStart = out.size();
    if (value.name.empty()) {
      out += '@';
    } else {
      AppendQuoted(out, value.name);
    }
    out += '=';
    AppendData(out, lineStart, value);
    out += '\n';
  });
  out += '\n';
  out += content.after;
  return out;
}

}  // namespace velmora::vatix::os
