// The host's standard output and standard error: text goes out exactly as
// given (no line-end translation), as the terminal expects it, or when
// redirected as UTF-8 without a byte-order mark or as UTF-16LE.
#pragma once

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
  // Writes a unit still held back (a lone high surrogate).
  void Flush();

  void* handle() const { return handle_; }

 private:
  void Send(std::u16string_view text);

  void* handle_;
  OutputForm form_;
  SurrogateJoiner joiner_;
};

}  // namespace velmora::vatix
