// The host program: everything but reading its arguments is the host
// library's.
#include "host/session/take_cmd.h"

#ifdef _WIN32

// Windows hands the arguments over as UTF-16 already.
int wmain(int argc, wchar_t** argv) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  return VatixHostMain(argc, reinterpret_cast<const char16_t* const*>(argv));
}

#else

#include <string>
#include <vector>

#include "platform/utf.h"

int main(int argc, char** argv) {
  std::vector<std::u16string> words;
  std::vector<const char16_t*> pointers;
  for (int i = 0; i < argc; ++i) words.push_back(velmora::vatix::FromSystemBytes(argv[i]));
  for (const std::u16string& word : words) pointers.push_back(word.c_str());
  return VatixHostMain(argc, pointers.data());
}

#endif
