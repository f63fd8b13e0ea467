/*
 * Defines, with C linkage, the host functions the plugin calls: variable expansion, true-name
 * lookup, the print functions and the console queries. Their state lives in one static FakeHost
 * reached through Host(). Writes are appended to out or err; handle-taking calls choose between
 * them by comparing the handle with the platform's standard-error handle. Expansion replaces whole
 * references found in the variables table, and ResetHost swaps in a default-constructed host.
 */
#include "tests/support/fake_host.h"

#include <cstdarg>

#include "abi/host_services.h"
#include "abi/limits.h"
#include "host/session/wide_format.h"
#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix::test {

namespace {

// A function-local static is built on first use, so every caller shares the same host.
FakeHost& Instance() {
  static FakeHost host;
  return host;
}

bool IsNameChar(char16_t c) {
  return c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
         (c >= u'A' && c <= u'Z');
}

// Whether text starts with the whole reference: "%_batch" is no match for
// "%_batchname".
bool StartsWithReference(std::u16string_view text, std::u16string_view reference) {
  // A reference that ends in a name character must not be followed by one. "%_batch" matches in
  // "%_batch]" but not in "%_batchname", while "%[noloadmsg]" matches as a plain prefix.
  return text.starts_with(reference) &&
         !(IsNameChar(reference.back()) && text.size() > reference.size() &&
           IsNameChar(text[reference.size()]));
}

std::u16string& Stream(void* handle) {
  // Any handle other than the platform's error handle, including null, counts as standard output.
  return handle == Platform().stdHandle(StdStream::kError) ? Instance().err : Instance().out;
}

}  // namespace

FakeHost& Host() { return Instance(); }

// Assigning a fresh object clears out, err, the variables, the flags and any trueName callback
// together.
void ResetHost() { Instance() = FakeHost{}; }

}  // namespace velmora::vatix::test

using velmora::vatix::test::Host;

extern "C" {

int ExpandVariables(char16_t* text, int) {
  std::u16string result;
  // At each position the table entries are tried in map key order, and the first whole match is
  // replaced. That order puts "%_batch" before "%_batchname", which is why StartsWithReference
  // rejects partial names.
  for (const char16_t* p = text; *p;) {
    bool replaced = false;
    for (const auto& [reference, value] : Host().variables) {
      if (velmora::vatix::test::StartsWithReference(p, reference)) {
        result += value;
        p += reference.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) result += *p++;
  }
  // The expansion is written back into the caller's buffer, bounded by MAX_ARG_LEN; the int
  // argument is ignored.
  velmora::vatix::Copy16(text, velmora::vatix::MAX_ARG_LEN, result);
  return 0;
}

int QueryTrueName(const char16_t* name, char16_t* trueName) {
  if (Host().trueName) {
    Host().trueName(name, trueName);
  } else {
    // Without a callback the true name is the given name, bounded by kTrueNameLength.
    velmora::vatix::Copy16(trueName, velmora::vatix::kTrueNameLength, name);
  }
  return 0;
}

int Printf(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  // Printf always goes to standard output, whatever the test expects of stderr.
  Host().out += velmora::vatix::FormatWide(format, args);
  va_end(args);
  return 0;
}

int Qprintf(void* handle, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  velmora::vatix::test::Stream(handle) += velmora::vatix::FormatWide(format, args);
  va_end(args);
  return 0;
}

int QPuts(const char16_t* text) {
  Host().out += text;
  return 0;
}

int QPutc(void* handle, char16_t c) {
  velmora::vatix::test::Stream(handle) += c;
  return 0;
}

int QueryIsConsole(void*) { return Host().console; }

int QueryUnicodeOutput() { return Host().unicodeOutput; }
}
