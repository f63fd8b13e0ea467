// The operations the plugin imports from the host library (TakeCmd), by
// undecorated name, each with its type.
//
// Text is UTF-16; on Windows char16_t and wchar_t share one ABI. Handles are
// the platform's standard handles. Formats take char16_t strings for %s and
// 32-bit integers for %d and %u.
//
// The list is the only one: they are declared from it here, so that the
// host's definitions must match it, and the build writes the host library's
// exports and the plugin's import library from its X(...) lines.
#pragma once

#include <type_traits>

#define VATIX_HOST_OPERATIONS(X)                                               \
  /* Replaces the variable references in a writable buffer in place. */        \
  X(ExpandVariables, int(char16_t* text, int flag))                            \
  /* Writes the canonical full name of a file (kTrueNameLength characters). */ \
  X(QueryTrueName, int(const char16_t* name, char16_t* trueName))              \
  X(Printf, int(const char16_t* format, ...))                                  \
  X(Qprintf, int(void* handle, const char16_t* format, ...))                   \
  X(QPuts, int(const char16_t* text))                                          \
  X(QPutc, int(void* handle, char16_t c))                                      \
  X(QueryIsConsole, int(void* handle))                                         \
  X(QueryUnicodeOutput, int())

extern "C" {
#define VATIX_DECLARE_HOST_OPERATION(name, type) std::type_identity_t<type> name;
VATIX_HOST_OPERATIONS(VATIX_DECLARE_HOST_OPERATION)
#undef VATIX_DECLARE_HOST_OPERATION
}
