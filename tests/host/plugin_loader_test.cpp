/*
 * Checks PluginPath: a set VATIX_PLUGIN value is used whole, and otherwise the path is the
 * platform's library file name inside the program's folder.
 */
#include "host/plugin_loader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/fault_platform.h"

namespace velmora::vatix {
namespace {

TEST(PluginPathTest, VatixPluginNamesTheLibraryElseItIsBesideTheProgram) {
  test::FaultPlatform platform;
  char16_t folder[4096] = {};
  // The expected path appends the file name straight to this text, so the folder text must end
  // with its separator.
  ASSERT_TRUE(Platform().programFolder(folder, 4096));
#ifdef _WIN32
  const std::u16string beside = std::u16string(folder) + u"Vatix.dll";
#else
  const std::u16string beside = std::u16string(folder) + u"libVatix.so";
#endif
  const struct {
    const char* shows;
    std::optional<std::u16string> setting;
    std::u16string path;
  } rows[] = {
      {"unset: beside the program", std::nullopt, beside},
      {"set: that path", u"/opt/plugins/other.so", u"/opt/plugins/other.so"},
      {"a long path is taken whole, not exchanged for the one beside the program",
       u"/" + std::u16string(5000, u'p'), u"/" + std::u16string(5000, u'p')},
  };
  for (const auto& row : rows) {
    // Assigning nullopt unsets the variable for the next row.
    platform.environment[u"VATIX_PLUGIN"] = row.setting;
    EXPECT_EQ(PluginPath(), row.path) << row.shows;
  }
}

}  // namespace
}  // namespace velmora::vatix
