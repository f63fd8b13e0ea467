// The operations the plugin imports from the host library (TakeCmd).
//
// Text is UTF-16; on Windows char16_t and wchar_t share one ABI. Handles are
// the platform's standard handles. Formats take char16_t strings for %s and
// 32-bit integers for %d and %u.
#pragma once

extern "C" {

// Replaces the variable references in a writable buffer in place.
int ExpandVariables(char16_t* text, int flag);
// Writes the canonical full name of a file (kTrueNameLength characters).
int QueryTrueName(const char16_t* name, char16_t* trueName);
int Printf(const char16_t* format, ...);
int Qprintf(void* handle, const char16_t* format, ...);
int QPuts(const char16_t* text);
int QPutc(void* handle, char16_t c);
int QueryIsConsole(void* handle);
int QueryUnicodeOutput();
}
