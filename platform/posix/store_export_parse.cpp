#include "platform/char_class.h"
#include "platform/platform.h"
#include "platform/posix/store_export.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

namespace {

// The older export, whose text is 8-bit: the system's code page, taken here
// as Latin-1, one character per byte.
constexpr std::string_view kOlderHeader = "REGEDIT4";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

bool StartsIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Hands out the lines of the text without their CR LF or LF, and the text
// they were taken from.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next(std::string_view* line) {
    if (done_) return false;
    const size_t end = text_.find('\n', next_);
    *line = text_.substr(next_, end == std::string_view::npos ? end : end - next_);
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
    done_ = end == std::string_view::npos;
    next_ = done_ ? text_.size() : end + 1;
    return true;
  }
  // Whether the text has no line left.
  bool Done() const { return done_; }
  // Where the next line starts.
  size_t Position() const { return next_; }
  // The text from position up to the next line, line ends included.
  std::string_view Since(size_t position) const { return text_.substr(position, next_ - position); }

 private:
  std::string_view text_;
  size_t next_ = 0;
  bool done_ = false;
};

enum class Dialect { kUnicode, kEightBit };

std::u16string Decode(std::string_view text, Dialect dialect) {
  if (dialect == Dialect::kUnicode) return FromSystemBytes(text);
  std::u16string wide;
  for (const char c : text) wide.push_back(char16_t(uint8_t(c)));
  return wide;
}

// In the older export, string data written as bytes holds one byte per
// character too.
bool IsStringType(uint32_t type) {
  return type == kStoreString || type == kStoreExpandString || type == kStoreMultiString;
}

// Reads a quoted text, in which \\ and \" stand for \ and ", and moves text
// past it.
bool ReadQuoted(std::string_view* text, std::string* out) {
  if (text->empty() || text->front() != '"') return false;
  for (size_t i = 1; i < text->size(); ++i) {
    char c = (*text)[i];
    if (c == '"') {
      text->remove_prefix(i + 1);
      return true;
    }
    if (c == '\\') {
      if (++i == text->size()) return false;
      c = (*text)[i];
      if (c != '\\' && c != '"') return false;
    }
    out->push_back(c);
  }
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A number of one to eight hexadecimal digits and nothing else.
bool ReadNumber(std::string_view text, uint32_t* out) {
  if (text.empty() || text.size() > 8) return false;
  *out = 0;
  for (const char c : text) {
    if (HexDigit(c) < 0) return false;
    *out = *out << 4 | uint32_t(HexDigit(c));
  }
  return true;
}

// Bytes of one or two hexadecimal digits, separated by commas.
bool ReadBytes(std::string_view text, std::vector<uint8_t>* out) {
  text = Trim(text);
  out->reserve(out->size() + text.size() / 3 + 1);  // "xx," a byte
  while (!text.empty()) {
    size_t digits = 0;
    unsigned byte = 0;
    while (digits < 2 && digits < text.size() && HexDigit(text[digits]) >= 0) {
      byte = byte << 4 | unsigned(HexDigit(text[digits++]));
    }
    if (digits == 0) return false;
    out->push_back(uint8_t(byte));
    text = TrimLeft(text.substr(digits));
    if (text.empty()) break;
    if (text.front() != ',') return false;
    text = TrimLeft(text.substr(1));
  }
  return true;
}

void AppendUnits(std::u16string_view text, std::vector<uint8_t>* out) {
  for (const char16_t c : text) {
    out->push_back(uint8_t(c));
    out->push_back(uint8_t(c >> 8));
  }
}

bool ReadData(std::string_view text, Dialect dialect, StoreValue* value) {
  text = TrimRight(text);
  if (!text.empty() && text.front() == '"') {
    std::string quoted;
    if (!ReadQuoted(&text, &quoted) || !Trim(text).empty()) return false;
    value->type = kStoreString;
    AppendUnits(Decode(quoted, dialect), &value->data);
    value->data.insert(value->data.end(), 2, 0);
    return true;
  }
  if (StartsIgnoringCase(text, "dword:")) {
    uint32_t number = 0;
    if (!ReadNumber(Trim(text.substr(6)), &number)) return false;
    value->type = kStoreDword;
    for (int shift = 0; shift < 32; shift += 8) value->data.push_back(uint8_t(number >> shift));
    return true;
  }
  if (StartsIgnoringCase(text, "hex:")) {
    value->type = kStoreBinary;
    return ReadBytes(text.substr(4), &value->data);
  }
  if (StartsIgnoringCase(text, "hex(")) {
    const size_t close = text.find(')');
    if (close == std::string_view::npos || close + 1 == text.size() || text[close + 1] != ':' ||
        !ReadNumber(text.substr(4, close - 4), &value->type)) {
      return false;
    }
    if (dialect == Dialect::kUnicode || !IsStringType(value->type)) {
      return ReadBytes(text.substr(close + 2), &value->data);
    }
    std::vector<uint8_t> bytes;
    if (!ReadBytes(text.substr(close + 2), &bytes)) return false;
    AppendUnits(Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       dialect),
                &value->data);
    return true;
  }
  return false;
}

// Reads one value line, and the lines it goes on over, into value; deleted
// tells the export's form of a deletion. False when it cannot be read.
bool ReadValueLine(std::string_view line, Lines& lines, Dialect dialect, StoreValue* value,
                   bool* deleted) {
  std::string name;
  if (line.front() == '@') {
    line.remove_prefix(1);
  } else if (!ReadQuoted(&line, &name)) {
    return false;
  }
  line = TrimLeft(line);
  if (line.empty() || line.front() != '=') return false;
  std::string data(TrimLeft(line.substr(1)));
  // Long binary data goes on over lines that end in a backslash.
  std::string_view next;
  while (StartsIgnoringCase(data, "hex") && TrimRight(data).ends_with('\\')) {
    // The end of the text after a line's break is no line to go on with:
    // written back with a key after it, the value would take the key.
    if (!lines.Next(&next) || (lines.Done() && next.empty())) return false;
    data.resize(TrimRight(data).size() - 1);
    data += TrimLeft(next);
  }

  value->name = Decode(name, dialect);
  *deleted = Trim(data) == "-";  // the export's form of a deletion
  return *deleted || ReadData(data, dialect, value);
}

// Applies one value line of the key. False when the line cannot be read,
// or names a value that the store cannot hold, which changes nothing.
bool ApplyValueLine(std::string_view line, Lines& lines, Dialect dialect, StoreValues& values) {
  StoreValue value;
  bool deleted = false;
  if (!ReadValueLine(line, lines, dialect, &value, &deleted) || !IsStorableName(value.name)) {
    return false;
  }
  if (deleted) {
    values.Erase(value.name);
  } else {
    values.Put(std::move(value));
  }
  return true;
}

// The key that a line opens, "[" key "]"; false when the line opens none.
bool ReadKeyLine(std::string_view line, std::string_view* key) {
  line = TrimRight(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
  *key = line.substr(1, line.size() - 2);
  return true;
}

// The text as UTF-8: a UTF-16LE text (with its byte-order mark) converted,
// any other without a UTF-8 byte-order mark. False when the UTF-16 text
// ends in half a unit.
bool AsUtf8(std::string_view text, std::string* converted, std::string_view* out) {
  if (!text.starts_with("\xFF\xFE")) {
    *out = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    return true;
  }
  std::u16string units;
  for (size_t i = 2; i + 1 < text.size(); i += 2) {
    units.push_back(char16_t(uint8_t(text[i]) | uint8_t(text[i + 1]) << 8));
  }
  *converted = ToUtf8(units);
  *out = *converted;
  return text.size() % 2 == 0;
}

}  // namespace

StoreContent ParseStore(std::string_view text) {
  StoreContent content;
  // A line that cannot be read is also one that cannot be written back.
  const auto unread = [&content] { content.everyLineRead = content.whole = false; };
  std::string converted;
  if (!AsUtf8(text, &converted, &text)) unread();
  Lines lines(text);
  std::string_view line;
  while (lines.Next(&line) && Trim(line).empty()) {
  }
  Dialect dialect = Dialect::kUnicode;
  if (Trim(line) == kOlderHeader) {
    dialect = Dialect::kEightBit;
  } else if (Trim(line) != kStoreHeader) {
    // Nothing but blank lines is an empty store; anything else is no export.
    if (!Trim(line).empty()) unread();
    return content;
  }
  enum class Place { kNoKey, kOtherKey, kStoreKey } place = Place::kNoKey;
  bool keySeen = false;
  for (size_t start = lines.Position(); lines.Next(&line); start = lines.Position()) {
    line = TrimLeft(line);
    std::string_view key;
    const bool keyLine = ReadKeyLine(line, &key);
    if (keyLine) {
      place = EqualIgnoringCase(key, kStoreKey) ? Place::kStoreKey : Place::kOtherKey;
      // Its values are read, but its second section cannot be written back.
      if (place == Place::kStoreKey && keySeen) content.whole = false;
      keySeen = keySeen || place == Place::kStoreKey;
    }
    if (place == Place::kStoreKey) {
      if (keyLine || line.empty()) continue;
      if (line.front() == ';') {
        content.whole = false;  // a comment among values that are written anew
      } else if (!ApplyValueLine(line, lines, dialect, content.values)) {
        unread();
      }
    } else {
      // A line outside the key is kept as it stands, when it can be read:
      // blank, a comment, a key, or a value of a key.
      StoreValue value;
      bool deleted = false;
      const bool readable =
          keyLine || line.empty() || line.front() == ';' ||
          (place == Place::kOtherKey && ReadValueLine(line, lines, dialect, &value, &deleted));
      std::string& kept = keySeen ? content.after : content.before;
      if (!readable) {
        unread();
      } else if (dialect == Dialect::kEightBit) {
        // The older export's text would mean other things in this one.
        if (!line.empty()) content.whole = false;
      } else if (!(line.empty() && kept.empty())) {
        // Blank lines after the header are written anew (the lines after
        // the key start with a key).
        kept += lines.Since(start);
        if (kept.back() != '\n') kept += '\n';
      }
    }
  }
  return content;
}

}  // namespace velmora::vatix::os
