/*
 * Text written to an OutputStream passes through LineEndFolder, when folding is on, and then
 * SurrogateJoiner, each of which may hold back one trailing unit. Send then writes what is ready
 * as console text or as encoded bytes. Flush, which the destructor also calls, pushes out the held
 * units, and any failed write sets failed_.
 */
#include "host/base/output.h"

#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix {

std::u16string SurrogateJoiner::Take(std::u16string_view text) {
  std::u16string ready = Release();
  ready += text;
  // A high surrogate at the end may pair with the next write's first unit: writing D83D and then
  // DE00 sends both together.
  if (!ready.empty() && IsHighSurrogate(ready.back())) {
    held_ = ready.back();
    ready.pop_back();
  }
  return ready;
}

std::u16string SurrogateJoiner::Release() {
  std::u16string held;
  if (held_) held += held_;
  held_ = 0;
  return held;
}

std::u16string LineEndFolder::Take(std::u16string_view text) {
  std::u16string ready = Release();
  for (const char16_t unit : text) {
    // A CR already in ready, even one held from the last write, is dropped when LF follows.
    if (unit == u'\n' && ready.ends_with(u'\r')) ready.pop_back();
    ready += unit;
  }
  if (ready.ends_with(u'\r')) {
    heldReturn_ = true;
    ready.pop_back();
  }
  return ready;
}

std::u16string LineEndFolder::Release() {
  const bool held = heldReturn_;
  heldReturn_ = false;
  return held ? u"\r" : u"";
}

std::string EncodeRedirected(std::u16string_view text, OutputForm form) {
  if (form != OutputForm::kUtf16Le) return ToUtf8(text);
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    // The low byte goes first, so u'A' (0x0041) becomes the bytes 41 00.
    bytes += char(unit & 0xFF);
    bytes += char(unit >> 8);
  }
  return bytes;
}

OutputStream::OutputStream(void* handle, bool utf16Redirected)
    : handle_(handle),
      form_(Platform().isConsole(handle) ? OutputForm::kConsole
            : utf16Redirected            ? OutputForm::kUtf16Le
                                         : OutputForm::kUtf8),
      foldLineEnds_(kLineEnd == u"\n" && form_ != OutputForm::kUtf16Le) {}

void OutputStream::Write(std::u16string_view text) {
  Send(joiner_.Take(foldLineEnds_ ? folder_.Take(text) : std::u16string(text)));
}

void OutputStream::WriteName(std::u16string_view name) {
  const std::string bytes = ToSystemBytes(name);
  if (form_ == OutputForm::kUtf16Le || bytes == ToUtf8(name)) {
    Write(name);
    return;
  }
  // Held units go out first, so the raw bytes follow them in order.
  Flush();
  if (!Platform().writeBytes(handle_, bytes.data(), bytes.size())) failed_ = true;
}

void OutputStream::Flush() {
  // The released CR passes through the joiner so that a surrogate held before it goes out ahead of
  // it; Release then empties the joiner.
  const std::u16string held = joiner_.Take(folder_.Release());
  Send(held + joiner_.Release());
}

void OutputStream::Send(std::u16string_view text) {
  if (text.empty()) return;
  bool written;
  if (form_ == OutputForm::kConsole) {
    written = Platform().writeConsoleText(handle_, text.data(), text.size());
  } else {
    const std::string bytes = EncodeRedirected(text, form_);
    written = Platform().writeBytes(handle_, bytes.data(), bytes.size());
  }
  if (!written) failed_ = true;
}

}  // namespace velmora::vatix
