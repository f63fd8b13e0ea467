// How the plugin's error messages read on standard error.
#pragma once

#include <string>
#include <string_view>

namespace velmora::vatix::test {

// The text of an error as the plugin writes it outside a batch file.
inline std::u16string Error(std::u16string_view message) {
  return u"Vatix plugin: " + std::u16string(message);
}

}  // namespace velmora::vatix::test
