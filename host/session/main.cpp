// The host program: everything but handing over its arguments is the host
// library's.
#include "host/session/take_cmd.h"

#ifdef _WIN32

int wmain(int argc, wchar_t** argv) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  return VatixHostMain(argc, reinterpret_cast<const char16_t* const*>(argv));
}

#else

#include <dlfcn.h>
#include <stdio.h>

// The host library is loaded here, where the plugin is looked for too:
// beside the program (the build folder), else in the installed layout's
// library folder. A run path would also have the loader search both folders,
// and each subfolder it knows of, for the C library at every start.
int main(int argc, char** argv) {
  const char* const places[] = {"$ORIGIN/" VATIX_HOST_LIBRARY,
                                "$ORIGIN/" VATIX_HOST_LIBRARY_FOLDER "/" VATIX_HOST_LIBRARY};
  char reasons[2][512];
  for (int i = 0; i < 2; ++i) {
    if (void* host = dlopen(places[i], RTLD_LAZY | RTLD_LOCAL)) {
      if (const auto run = reinterpret_cast<decltype(&VatixHostMain)>(dlsym(host, "VatixHostMain")))
        return run(argc, argv);
    }
    snprintf(reasons[i], sizeof reasons[i], "%s", dlerror());
  }
  // $ORIGIN stands for the program's folder.
  fprintf(stderr, "vatix: cannot load the host library: %s; %s\n", reasons[0], reasons[1]);
  return 1;
}

#endif
