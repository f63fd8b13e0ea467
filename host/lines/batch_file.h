// The lines of a batch file, read as they are run, so that neither a long
// file nor an endless one is ever held whole.
#pragma once

#include <string>

#include "platform/handles.h"

namespace velmora::vatix {

// The most characters a line of a batch file or of interactive input holds.
inline constexpr size_t kMaxLineLength = 32767;

// What the host says of the line with that number, counted from 1, when it
// is longer than kMaxLineLength.
std::u16string TooLongLine(int lineNumber);

// UTF-16LE when the bytes start with its byte-order mark, else UTF-8 (its
// byte-order mark skipped; bytes that are not UTF-8 kept as they are).
// Lines end in LF or CR LF; a last line without one counts too.
class BatchFile {
 public:
  // False with the system's reason in error when the file cannot be opened.
  bool Open(const std::u16string& name, std::u16string& error);
  // The next line. False at the end of the file with error empty, or when
  // the file cannot be read or a line is longer than kMaxLineLength, with
  // error saying which.
  bool Next(std::u16string& line, std::u16string& error);

 private:
  // Reads one more block; false at the end of the file or on an error.
  bool ReadBlock(std::u16string& error);
  size_t UnitSize() const { return utf16_ ? 2 : 1; }
  // Where the next line feed starts among the unread bytes, or npos.
  size_t FindLineFeed();
  std::u16string Decode(std::string_view bytes) const;

  UniqueFile file_;
  std::string bytes_;   // the bytes read
  size_t start_ = 0;    // where those not yet given out as lines begin
  size_t scanned_ = 0;  // from start_ up to here they hold no line feed
  bool utf16_ = false;
  bool started_ = false;  // the byte-order mark has been looked for
  bool ended_ = false;
  int lineNumber_ = 0;
};

}  // namespace velmora::vatix
