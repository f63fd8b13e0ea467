/*
 * Checks RouteNames, which splits a comma-separated list of names and asks the export finder for
 * each name's symbol. It builds PluginRoutes with separate tables for commands, functions and
 * variables. Names with no export are left out of the tables and listed in missing, as written.
 */
#include "host/lines/plugin_routes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velmora::vatix {
namespace {

int CommandA(const char16_t*) { return 11; }
int BufferB(char16_t*) { return 22; }
int BufferC(char16_t*) { return 33; }

// Exports by symbol; records what the host asked for.
struct FakeLibrary {
  // A command exports under its bare name, an @ function under "f_" plus its name, and an
  // underscore variable under its own name.
  std::map<std::string, void*> symbols{
      {"vatix", reinterpret_cast<void*>(CommandA)},
      {"f_vatix", reinterpret_cast<void*>(BufferB)},
      {"_lastvline", reinterpret_cast<void*>(BufferC)},
      {"_lastvatix", reinterpret_cast<void*>(BufferC)},
  };
  std::vector<std::string> asked;
  // The returned lambda captures this, records each symbol asked for in order, and gives nullptr
  // for any symbol not in the map.
  ExportFinder Finder() {
    return [this](const std::string& symbol) -> void* {
      asked.push_back(symbol);
      const auto it = symbols.find(symbol);
      return it == symbols.end() ? nullptr : it->second;
    };
  }
};

TEST(PluginRoutesTest, EachKindOfNameUsesItsExportName) {
  FakeLibrary library;
  std::vector<std::u16string> missing;
  const PluginRoutes routes =
      RouteNames(u"vatix,@vatix,_lastvline,_lastvatix", library.Finder(), missing);

  // Symbols are asked for in the order the names appear in the list.
  EXPECT_EQ(library.asked,
            (std::vector<std::string>{"vatix", "f_vatix", "_lastvline", "_lastvatix"}));
  EXPECT_TRUE(missing.empty());
  ASSERT_NE(routes.Command(u"VATIX"), nullptr);
  EXPECT_EQ(routes.Command(u"VATIX")(u""), 11);
  ASSERT_NE(routes.Function(u"vatix"), nullptr);
  EXPECT_EQ(routes.Function(u"vatix")(nullptr), 22);
  EXPECT_NE(routes.Variable(u"_LastVLine"), nullptr);
  EXPECT_NE(routes.Variable(u"_lastvatix"), nullptr);
}

TEST(PluginRoutesTest, NamesAreKeptApartByKind) {
  FakeLibrary library;
  std::vector<std::u16string> missing;
  const PluginRoutes routes = RouteNames(u"@vatix", library.Finder(), missing);
  // The function does not make a command of the same name, nor a variable.
  EXPECT_EQ(routes.Command(u"vatix"), nullptr);
  EXPECT_NE(routes.Function(u"VATIX"), nullptr);
  EXPECT_EQ(routes.Variable(u"_vatix"), nullptr);
  EXPECT_EQ(routes.Function(u"VATIXX"), nullptr);
  EXPECT_EQ(routes.Function(u"VATI"), nullptr);
}

TEST(PluginRoutesTest, UnexportedNamesAreListedAndLeftOut) {
  FakeLibrary library;
  std::vector<std::u16string> missing;
  const PluginRoutes routes =
      RouteNames(u" vatix , ,@gone,_none,shout,", library.Finder(), missing);
  EXPECT_EQ(missing, (std::vector<std::u16string>{u"@gone", u"_none", u"shout"}));
  EXPECT_NE(routes.Command(u"vatix"), nullptr) << "white space around a name is not part of it";
  EXPECT_EQ(routes.Command(u"shout"), nullptr);
  EXPECT_EQ(routes.Function(u"gone"), nullptr);
  EXPECT_EQ(library.asked, (std::vector<std::string>{"vatix", "f_gone", "_none", "shout"}));
}

}  // namespace
}  // namespace velmora::vatix
