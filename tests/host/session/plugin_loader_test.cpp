/*
 * Checks PluginPlaces, the ordered list of paths tried for the plugin, and LoadFromPluginPlaces,
 * which fails with a message quoting each place it looked at. A set VATIX_PLUGIN makes its value
 * the only place. When unset, the file beside the program is tried first, then the installed
 * location under lib/vatix.
 */
#include "host/session/plugin_loader.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <optional>
#include <string>
#include <vector>

#include "platform/utf.h"
#include "tests/support/fault_platform.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

std::u16string ProgramFolder() {
  char16_t folder[4096] = {};
  EXPECT_TRUE(Platform().programFolder(folder, 4096));
  return folder;
}

// With the variable unset the second place is the program folder plus "../lib/vatix/", the
// installed layout with lib beside bin.
TEST(PluginPlacesTest, VatixPluginNamesTheLibraryElseBesideTheProgramThenInstalled) {
  test::FaultPlatform platform;
  const std::u16string folder = ProgramFolder();
  const struct {
    const char* shows;
    std::optional<std::u16string> setting;
    std::vector<std::u16string> places;
  } rows[] = {
      {"unset: beside the program (the build folder), then in lib/vatix/ beside bin/",
       std::nullopt,
       {folder + kPluginFile, folder + u"../lib/vatix/" + kPluginFile}},
      {"set: that path alone", u"/opt/plugins/other.so", {u"/opt/plugins/other.so"}},
      {"a long path is taken whole, not exchanged for the one beside the program",
       u"/" + std::u16string(5000, u'p'),
       {u"/" + std::u16string(5000, u'p')}},
  };
  for (const auto& row : rows) {
    platform.environment[u"VATIX_PLUGIN"] = row.setting;
    EXPECT_EQ(PluginPlaces(), row.places) << row.shows;
  }
}

// A set variable makes a single place, so the message quotes only that path. A folder such as "/"
// is reported the same way as a missing file.
TEST(PluginPlacesTest, NoPluginFoundNamesEveryPlaceLookedAt) {
  test::FaultPlatform platform;
  const struct {
    const char* shows;
    std::optional<std::u16string> setting;
    std::u16string message;
  } rows[] = {
      {"VATIX_PLUGIN names a missing file", u"/nonexistent/libVatix.so",
       u"cannot find the plugin; looked for \"/nonexistent/libVatix.so\" (the environment "
       u"variable VATIX_PLUGIN may name it)"},
      {"VATIX_PLUGIN names a folder", u"/",
       u"cannot find the plugin; looked for \"/\" (the environment variable VATIX_PLUGIN may "
       u"name it)"},
  };
  for (const auto& row : rows) {
    platform.environment[u"VATIX_PLUGIN"] = row.setting;
    LoadedPlugin plugin;
    std::u16string error;
    EXPECT_FALSE(plugin.LoadFromPluginPlaces(error)) << row.shows;
    EXPECT_EQ(error, row.message) << row.shows;
  }
}

#ifndef _WIN32
// Loading a device or a pipe would wait on it (a pipe until a writer comes):
// such a place holds no plugin.
TEST(PluginPlacesTest, DevicesAndPipesHoldNoPlugin) {
  test::FaultPlatform platform;
  test::TempFolder folder;
  const std::string pipe = (folder.Root() / "libVatix.so").string();
  // mkfifo makes a named pipe called libVatix.so in the temporary folder. Both it and /dev/null
  // must be refused without blocking, with the same message as a missing file.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& place : {std::string("/dev/null"), pipe}) {
    platform.environment[u"VATIX_PLUGIN"] = FromUtf8(place);
    LoadedPlugin plugin;
    std::u16string error;
    EXPECT_FALSE(plugin.LoadFromPluginPlaces(error)) << place;
    EXPECT_EQ(error, u"cannot find the plugin; looked for \"" + FromUtf8(place) +
                         u"\" (the environment variable VATIX_PLUGIN may name it)")
        << place;
  }
}
#endif

}  // namespace
}  // namespace velmora::vatix
