// Telling a fortune collection (sayings separated by lines of "%") from a
// sayings file (a saying a line) as it lies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::vatix {

// The first bytes of a file that its lines are judged by.
inline constexpr size_t kRecognitionBytes = 65536;

// Whether the lines of bytes (a file's first kRecognitionBytes, or all of
// it) make a collection: at least two of them hold only "%" (blanks around
// it allowed, LF or CR LF ends), and at least one in twenty of the lines
// that are not blank does. A line cut by the end of bytes is not judged.
bool LinesMakeCollection(std::string_view bytes, bool wholeFile);

// Whether bytes start as fortune's index (strfile's header: version 1 or
// 2, "%" as the delimiter).
bool IsFortuneIndex(std::string_view bytes);

// Whether the file is a collection: its index "NAME.dat" lies beside it,
// or its lines say so. head: its first bytes, as for LinesMakeCollection.
bool IsCollection(const std::u16string& name, std::string_view head, bool wholeFile);

// Whether the file of this true name lies as a collection, judged by its
// first bytes and its index; a file that cannot be read is none (its reader
// says why).
bool LiesAsCollection(const std::u16string& name);

}  // namespace velmora::vatix
