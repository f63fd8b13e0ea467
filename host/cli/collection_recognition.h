// Telling a fortune collection (sayings separated by lines of "%") from a
// sayings file (a saying a line) as it lies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace velmora::vatix {

// The first bytes of a file that its lines are judged by.
inline constexpr size_t kRecognitionBytes = 65536;

// Whether the lines of a file's first kRecognitionBytes, or of all of it,
// make a collection: at least two of them hold only "%" (blanks around it
// allowed, LF or CR LF ends), and at least one in twenty of the lines that
// are not blank does. A line cut by the end of the bytes is not judged.
// The bytes are judged as they come, in pieces of any size.
class CollectionLines {
 public:
  void Feed(std::string_view bytes);
  bool MakeCollection(bool wholeFile) const;

 private:
  enum class Line { kBlank, kSeparator, kOther };  // of the line so far
  Line line_ = Line::kBlank;
  size_t separators_ = 0;
  size_t lines_ = 0;  // that are not blank
};

// The same of bytes at once.
bool LinesMakeCollection(std::string_view bytes, bool wholeFile);

// Whether bytes start as fortune's index (strfile's header: version 1 or
// 2, "%" as the delimiter).
bool IsFortuneIndex(std::string_view bytes);

// The first bytes of a file, which its lines are judged by.
struct FileHead {
  std::string bytes;
  bool whole = false;  // they are all the file holds
};

// Reads the head of a file open at its start: its first kRecognitionBytes,
// or all of a smaller one. size: the file's size where it is known, which
// sizes the first read only. False, with the system's code in error, when a
// read fails.
bool ReadHead(OsFile* file, std::optional<uint64_t> size, FileHead& head, uint32_t& error);

// Whether fortune's index "NAME.dat", or a file of that name, lies beside
// the file of this true name.
bool IndexLiesBeside(const std::u16string& name);

// Whether the file is a collection: the lines of its head say so, or
// fortune's index lies beside it. indexLies: what IndexLiesBeside(name)
// gave, where the caller has asked already; otherwise it is asked here,
// only where the lines do not tell.
bool IsCollection(const std::u16string& name, bool linesMakeCollection,
                  std::optional<bool> indexLies);

// Whether the file of this true name lies as a collection, judged by its
// first bytes and its index; a file that cannot be read is none (its reader
// says why).
bool LiesAsCollection(const std::u16string& name);

}  // namespace velmora::vatix
