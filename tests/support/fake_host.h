// A host for unit tests: it records what the plugin writes and answers
// variable references from a table the test fills.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace velmora::vatix::test {

struct FakeHost {
  std::u16string out;  // Printf, QPuts and QPutc on standard output
  std::u16string err;  // Qprintf and QPutc on standard error
  // Whole references as the plugin writes them ("%_batch", "%[noloadmsg]")
  // and their values; other text is left as it stands.
  std::map<std::u16string, std::u16string> variables;
  bool console = false;
  bool unicodeOutput = false;
  // QueryTrueName; by default the name is copied unchanged.
  std::function<void(const char16_t* name, char16_t* trueName)> trueName;
};

// The host the plugin talks to in this test program.
FakeHost& Host();
// Starts a test with a fresh host: no output, no variables, redirected.
void ResetHost();

}  // namespace velmora::vatix::test
