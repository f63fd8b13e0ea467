// The host's standard output and standard error: text goes out to the
// terminal, or when redirected as UTF-8 without a byte-order mark or as
// UTF-16LE. Where the host's line end is LF, CR LF becomes LF except in
// UTF-16LE output, which keeps the text exactly as given.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora::vatix {

// The host's own line end.
#ifdef _WIN32
inline constexpr std::u16string_view kLineEnd = u"\r\n";
#else
inline constexpr std::u16string_view kLineEnd = u"\n";
#endif

enum class OutputForm { kConsole, kUtf8, kUtf16Le };

// Writes one of the host's own messages (on standard error, after the
// program's name).
using HostReport = std::function<void(std::u16string_view message)>;

// Holds back a high surrogate at the end of a write until its low surrogate
// comes, so that a pair split across two writes is encoded as one character.
class SurrogateJoiner {
 public:
  // The units that can go out now.
  std::u16string Take(std::u16string_view text);
  // The unit still held back, if any; nothing is held afterwards.
  std::u16string Release();

 private:
  char16_t held_ = 0;
};

// Turns CR LF into LF. A CR at the end of a write is held back until the
// next write shows whether an LF follows it.
class LineEndFolder {
 public:
  // The units that can go out now.
  std::u16string Take(std::u16string_view text);
  // The CR still held back, if any; nothing is held afterwards.
  std::u16string Release();

 private:
  bool heldReturn_ = false;
};

// The bytes of complete text for redirected output.
std::string EncodeRedirected(std::u16string_view text, OutputForm form);

class OutputStream {
 public:
  // The form follows the handle: a console, else UTF-16LE or UTF-8.
  OutputStream(void* handle, bool utf16Redirected);
  ~OutputStream() { Flush(); }
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  void Write(std::u16string_view text);
  // Writes a name of the system's (or a text of such names) as it stands
  // there: a name that is no UTF-8 goes out as its own bytes, which the
  // user can hand back to the program, where the output takes bytes.
  void WriteName(std::u16string_view name);
  // Writes the units still held back (a lone high surrogate, a CR).
  void Flush();

  void* handle() const { return handle_; }
  // Whether a write to the handle has failed.
  bool failed() const { return failed_; }

 private:
  void Send(std::u16string_view text);

  void* handle_;
  OutputForm form_;
  bool foldLineEnds_;
  LineEndFolder folder_;
  SurrogateJoiner joiner_;
  bool failed_ = false;
};

}  // namespace velmora::vatix
