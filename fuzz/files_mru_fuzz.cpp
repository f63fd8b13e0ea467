// UpdateFilesMRU over any "Files MRU" value, of any type and length, in a
// store that also holds histories and values of other kinds: the new list
// is the file followed by the other old entries, at most 16, and the store
// keeps exactly the list and the histories of the files on it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/history_store.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/listed_values.h"
#include "fuzz/scratch_folder.h"
#include "platform/char_class.h"
#include "platform/posix/store_export.h"
#include "tests/support/recent_files.h"

namespace velmora::vatix::fuzz {
namespace {

using test::kFilesMru;
using test::ListEntries;

constexpr uint32_t kTypes[] = {kStoreMultiString, kStoreMultiString, kStoreBinary, kStoreString};

}  // namespace
}  // namespace velmora::vatix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::vatix;
  using namespace velmora::vatix::fuzz;
  ScratchWithEmptyStore();
  FuzzInput input(data, size);
  const uint8_t options = input.Byte();
  const bool forget = options & 1;
  const uint32_t listType = kTypes[(options >> 1) & 3];
  const bool listPresent = !(options & 0x08);
  const int histories = (options >> 4) & 7;
  const uint8_t nameChoice = input.Byte();
  const std::string bytes = input.Bytes();
  const std::vector<uint8_t> listData(bytes.begin(), bytes.end());
  const std::vector<std::u16string> oldEntries = listPresent && listType == kStoreMultiString
                                                     ? ListEntries(listData)
                                                     : std::vector<std::u16string>{};

  // The file being recorded: a name of its own, or one already listed in
  // this or another letter case.
  std::u16string trueName = u"/fuzz/File.txt";
  if (!oldEntries.empty() && (nameChoice & 3) != 0) {
    const std::u16string& listed = oldEntries[nameChoice % oldEntries.size()];
    if (os::IsStorableName(listed)) trueName = (nameChoice & 1) ? listed : UpperCased(listed);
  }

  UniqueStore store(Platform().storeOpen());
  FUZZ_CHECK(store);
  const uint8_t line[] = {7, 0, 0, 0};
  if (listPresent) {
    FUZZ_CHECK(Platform().storeSet(store.get(), kFilesMru, listType, listData.data(),
                                   uint32_t(listData.size())) == kStoreOk);
  }
  for (int i = 0; i < histories && i < int(oldEntries.size()); ++i) {
    Platform().storeSet(store.get(), oldEntries[i].c_str(), kStoreBinary, line, 4);
  }
  Platform().storeSet(store.get(), trueName.c_str(), kStoreBinary, line, 4);
  Platform().storeSet(store.get(), u"Unlisted", kStoreBinary, line, 4);
  Platform().storeSet(store.get(), u"Setting", kStoreString, u"x", 4);

  FUZZ_CHECK(UpdateFilesMRU(trueName.c_str(), forget, store.get()) == 0);

  std::vector<std::u16string> expected;
  if (!forget) expected.push_back(trueName);
  for (const std::u16string& entry : oldEntries) {
    if (!Platform().sameStoreName(entry, trueName) && expected.size() < kMaxRecentFiles)
      expected.push_back(entry);
  }

  // Checked again after a write to disk and a fresh read.
  for (int pass = 0; pass < 2; ++pass) {
    bool listSeen = false;
    for (const Value& value : ListValues(store.get())) {
      if (Platform().sameStoreName(value.name, kFilesMru) && value.type == kStoreMultiString) {
        listSeen = true;
        FUZZ_CHECK(value.data.size() % 2 == 0 && value.data.size() >= 4);
        FUZZ_CHECK(value.data[value.data.size() - 1] == 0 &&
                   value.data[value.data.size() - 2] == 0);
        FUZZ_CHECK(value.data[value.data.size() - 3] == 0 &&
                   value.data[value.data.size() - 4] == 0);
        FUZZ_CHECK(ListEntries(value.data) == expected);
        continue;
      }
      FUZZ_CHECK(value.type == kStoreBinary);
      bool listed = false;
      for (const std::u16string& entry : expected)
        listed = listed || Platform().sameStoreName(entry, value.name);
      FUZZ_CHECK(listed);
    }
    FUZZ_CHECK(listSeen == !expected.empty());
    store.reset();
    store.reset(Platform().storeOpen());
    FUZZ_CHECK(store);
  }
  return 0;
}
