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
#include "platform/platform.h"
#include "platform/utf.h"
#include "report/host_version.h"
#include "tests/support/error_text.h"
#include "tests/support/fake_host.h"
#include "tests/support/fault_platform.h"
#include "tests/support/numbered_lines.h"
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

// An argument text that quotes a name.
inline std::u16string Quoted(std::u16string_view name) {
  return u"\"" + std::u16string(name) + u"\"";
}

}  // namespace velmora::vatix::test
