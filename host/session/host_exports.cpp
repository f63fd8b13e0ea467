// The host's exports: the operations plugins call (from TakeCmd.dll on
// Windows, from the program itself elsewhere), and the program's way in.
// The work is the session's.
#include "host/session/host_exports.h"

#include <cstdarg>
#include <string>
#include <vector>

#include "abi/host_services.h"
#include "abi/limits.h"
#include "host/session/host_session.h"
#include "host/session/wide_format.h"
#include "platform/platform.h"
#include "platform/utf.h"

using velmora::vatix::Session;

namespace {

// Formats with the session's own formatter, then writes through the session so that the text gets
// the same held-output and stream handling as any other plugin write. The count is of formatted
// UTF-16 units.
int WriteFormatted(void* handle, const char16_t* format, va_list args) {
  const std::u16string text = velmora::vatix::FormatWide(format, args);
  Session().Write(handle, text);
  return int(text.size());
}

// This handle is the one Session().Write compares with its standard-output stream, so text sent
// here goes through that stream or into held output.
void* StandardOutput() {
  return velmora::vatix::Platform().stdHandle(velmora::vatix::StdStream::kOutput);
}

}  // namespace

extern "C" {

int ExpandVariables(char16_t* text, int) { return Session().ExpandVariables(text); }

// Gives 0 when the true name was made and 1 otherwise, including for a null argument. trueName
// must hold kTrueNameLength units.
int QueryTrueName(const char16_t* name, char16_t* trueName) {
  if (!name || !trueName) return 1;
  return Session().TrueName(name, trueName, velmora::vatix::kTrueNameLength) ? 0 : 1;
}

int Printf(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int written = WriteFormatted(StandardOutput(), format, args);
  va_end(args);
  return written;
}

int Qprintf(void* handle, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int written = WriteFormatted(handle, format, args);
  va_end(args);
  return written;
}

// Writes text with no line end added and gives its length in UTF-16 units; a null text writes
// nothing and gives 0.
int QPuts(const char16_t* text) {
  if (!text) return 0;
  const std::u16string_view line(text);
  Session().Write(StandardOutput(), line);
  return int(line.size());
}

int QPutc(void* handle, char16_t c) {
  Session().Write(handle, std::u16string_view(&c, 1));
  return 1;
}

int QueryIsConsole(void* handle) { return velmora::vatix::Platform().isConsole(handle) ? 1 : 0; }

int QueryUnicodeOutput() { return Session().unicodeOutput() ? 1 : 0; }

int VatixHostMain(int argc, const VatixArgumentUnit* const* argv) {
  // One session, then the program ends.
  velmora::vatix::Platform().keepFreedMemory();
  std::vector<std::u16string> words;
  // Starts at 1 to leave out argv[0]. Windows arguments are already UTF-16 and are copied, while
  // elsewhere each is converted from the system's bytes.
  for (int i = 1; i < argc; ++i) {
#ifdef _WIN32
    words.emplace_back(argv[i]);
#else
    words.push_back(velmora::vatix::FromSystemBytes(argv[i]));
#endif
  }
  return Session().Main(words);
}
}
