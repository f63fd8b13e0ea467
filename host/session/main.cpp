// The host program: everything but handing over its arguments is the host's.
#include "host/session/host_exports.h"

#ifdef _WIN32

int wmain(int argc, wchar_t** argv) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  return VatixHostMain(argc, reinterpret_cast<const char16_t* const*>(argv));
}

#else

int main(int argc, char** argv) { return VatixHostMain(argc, argv); }

#endif
