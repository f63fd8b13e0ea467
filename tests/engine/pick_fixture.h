// What the line pick tests share: a folder of their own (which natively
// also holds the per-user store), the test seam and the host.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "abi/limits.h"
#include "engine/pick_line.h"
#include "platform/utf.h"
#include "tests/support/fake_host.h"
#include "tests/support/fault_platform.h"
#include "tests/support/line_buffer.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix::test {

struct Picked {
  int result;
  std::u16string line;
};

class PickTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetHost();
    Host().variables = {{u"%_batch", u"0"}};
  }

  // A pick into a fresh line buffer that holds "untouched" beforehand.
  Picked Pick(const std::u16string& name, int32_t n = 10, int biased = 0, int record = 1,
              uint32_t lineNumber = kNoLineNumber, int codePageIndex = 0) {
    LineBuffer line(u"untouched");
    const int result = PickLine({.fileName = name.c_str(),
                                 .line = line.data(),
                                 .remembered = n,
                                 .biased = biased != 0,
                                 .record = record != 0,
                                 .lineNumber = lineNumber,
                                 .codePageIndex = codePageIndex});
    return {result, line.Text()};
  }
  Picked PickNumber(const std::u16string& name, uint32_t lineNumber, int codePageIndex = 0) {
    return Pick(name, 0, 0, 1, lineNumber, codePageIndex);
  }

#ifndef _WIN32
  // The bytes of the Linux store's file.
  std::string StoreFileText() const { return folder_.Read("vatix/registry.reg"); }
  // What the store's folder holds besides that file and its lock: the
  // temporary files of writers that did not finish.
  std::vector<std::string> StoreLeftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path("vatix"))) {
      const std::string name = entry.path().filename().string();
      if (name != "registry.reg" && name != "registry.reg.lock") names.push_back(name);
    }
    return names;
  }
#endif

  TempFolder folder_;
  FaultPlatform platform_;
};

}  // namespace velmora::vatix::test
