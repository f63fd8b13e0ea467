// What every test of the features starts from: a fresh host, the system
// behind a FaultPlatform with a fixed code page and no VATIX variable, no
// earlier pick, and a folder of its own for fixture files and (natively) the
// pick history.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "commands/features.h"
#include "engine/pick_line.h"
#include "platform/char_class.h"
#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/utf.h"
#include "plugin/core/host_version.h"
#include "tests/support/fake_host.h"
#include "tests/support/fault_platform.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix::test {

// One saying with a tab, quotes, an apostrophe and an attribution.
inline constexpr std::string_view kSaying =
    "\"A\tb\" it's so.\xC2\xA7"
    "Bob\n";
// Where an attribution set on a line of its own begins.
inline const std::u16string kIndent(20, u' ');

class FeatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHost();
    Host().variables[u"%_batch"] = u"0";
    platform_ = std::make_unique<FaultPlatform>();
    platform_->ansiCodePage = 1252;
    platform_->consoleWidth = 80;
    for (const char16_t* name :
         {u"VATIX", u"OPENQUOTE", u"CLOSEQUOTE", u"OPENSQUOTE", u"CLOSESQUOTE", u"APOSTROPHE",
          u"PRIME", u"DOUBLEPRIME", u"'OKINA"}) {
      platform_->environment[name] = std::nullopt;
    }
    HostVersion = {};
    LastLineNumber = -1;
    LastLineText[0] = 0;
  }

  void TearDown() override { platform_.reset(); }

  FaultPlatform& System() { return *platform_; }

  // Writes the bytes to a file of the test's folder; returns its full name.
  std::u16string Write(std::string_view name, std::string_view bytes) {
    return folder_.Write(name, bytes);
  }
  std::u16string Name(std::string_view name) const { return folder_.Name(name); }
  // A file's name as a user writes it in the command: natively an absolute
  // name begins with "/", which the command takes for a switch.
  std::u16string Arg(std::string_view name) const {
#ifdef _WIN32
    return Name(name);
#else
    return u"Z:" + Name(name);
#endif
  }

  // A file of lines "l0", "l1" and so on.
  static std::string NumberedLines(int count) {
    std::string text;
    for (int k = 0; k < count; ++k) text += "l" + std::to_string(k) + "\n";
    return text;
  }
  static std::u16string NumberedLine(int k) { return u"l" + FromUtf8(std::to_string(k)); }

  // The random value that makes a uniform pick among n choose rank.
  static uint32_t RankOf(uint32_t rank, uint32_t n) {
    return uint32_t(((uint64_t(rank) << 32) + (uint64_t(1) << 31)) / n);
  }

  // The recent-pick history stored for a file (its true name), in bytes;
  // empty when none is stored.
  static std::string StoredHistory(const std::u16string& trueName) {
    const UniqueStore store(Platform().storeOpen());
    if (!store) return {};
    std::string data(1024, '\0');
    uint32_t type = 0;
    uint32_t size = uint32_t(data.size());
    const int status =
        Platform().storeQuery(store.get(), trueName.c_str(), &type, data.data(), &size);
    data.resize(status == kStoreOk ? size : 0);
    return data;
  }

  // Thirteen picks from a fresh file of sixteen lines, each draw taking the
  // first eligible line: the lines shown repeat with the given period.
  // pick(name) makes one pick and returns what the feature shows, which is
  // the line followed by lineEnd.
  void ExpectPicksRepeatEvery(int period, std::u16string_view lineEnd,
                              const std::function<std::u16string(const std::string&)>& pick) {
    // A file of its own for each call, so that no history carries over.
    const std::string name = "sixteen" + std::to_string(sixteenLineFiles_++) + ".txt";
    Write(name, NumberedLines(16));
    for (int k = 0; k < 13; ++k) {
      System().randomValues = {0};
      EXPECT_EQ(pick(name), NumberedLine(k % period) + std::u16string(lineEnd)) << "pick " << k;
    }
  }

 private:
  int sixteenLineFiles_ = 0;
  TempFolder folder_;
  std::unique_ptr<FaultPlatform> platform_;
};

// The text of an error as the plugin writes it outside a batch file.
inline std::u16string Error(std::u16string_view message) {
  return u"Vatix plugin: " + std::u16string(message);
}

// An argument text that quotes a name.
inline std::u16string Quoted(std::u16string_view name) {
  return u"\"" + std::u16string(name) + u"\"";
}

// How the tokenizer hands a name on: letters a to z upper-cased.
inline std::u16string Upper(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) c = ToUpperAscii(c);
  return upper;
}

}  // namespace velmora::vatix::test
