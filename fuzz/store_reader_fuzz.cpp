// The Linux store over any file in its place: it opens, lists and answers
// for every value it read, writes the values back when one changes, and
// reads back exactly what it wrote.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_folder.h"
#include "platform/handles.h"
#include "platform/posix/store_format.h"

namespace velmora::vatix::fuzz {
namespace {

constexpr uint32_t kNameCapacity = 16384;
constexpr char16_t kProbe[] = u"Fuzz probe";

struct Value {
  std::u16string name;
  uint32_t type;
  std::vector<uint8_t> data;
  bool operator==(const Value&) const = default;
};

// Every value through the store's own calls: enumeration, then a query by
// the name it gave.
std::vector<Value> ListValues(OsStore* store) {
  std::vector<Value> values;
  std::vector<char16_t> name(kNameCapacity);
  uint32_t type = 0;
  for (uint32_t index = 0;
       Platform().storeEnum(store, index, name.data(), kNameCapacity, &type) == kStoreOk; ++index) {
    Value value{name.data(), type, {}};
    uint32_t queriedType = 0, size = 0;
    FUZZ_CHECK(Platform().storeQuery(store, name.data(), &queriedType, nullptr, &size) == kStoreOk);
    FUZZ_CHECK(queriedType == type);
    value.data.resize(size);
    uint32_t got = size;
    FUZZ_CHECK(Platform().storeQuery(store, name.data(), &queriedType, value.data.data(), &got) ==
               kStoreOk);
    FUZZ_CHECK(got == size);
    values.push_back(std::move(value));
  }
  return values;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

}  // namespace
}  // namespace velmora::vatix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::vatix;
  using namespace velmora::vatix::fuzz;
  static ScratchFolder folder;
  FuzzInput input(data, size);
  const std::string text = input.Bytes();
  folder.ClearStore();
  {
    // The folder exists once the store has been opened.
    const UniqueStore store(Platform().storeOpen());
    FUZZ_CHECK(store);
  }
  folder.Write(folder.StoreFile(), text);

  std::vector<Value> values;
  {
    const UniqueStore store(Platform().storeOpen());
    FUZZ_CHECK(store);
    values = ListValues(store.get());
    // Names are unique, ignoring letter case.
    for (size_t i = 0; i < values.size(); ++i) {
      const velmora::vatix::os::StoreValues one = {{values[i].name, 0, {}}};
      for (size_t j = i + 1; j < values.size(); ++j) {
        FUZZ_CHECK(velmora::vatix::os::FindValue(one, values[j].name) == 1);
      }
    }
    const uint8_t probe[] = {1, 2, 3, 4};
    FUZZ_CHECK(Platform().storeSet(store.get(), kProbe, kStoreBinary, probe, 4) == kStoreOk);
    bool replaced = false;
    for (Value& value : values) {
      if (velmora::vatix::os::FindValue({{value.name, 0, {}}}, kProbe) == 0) {
        value = {value.name, kStoreBinary, {1, 2, 3, 4}};
        replaced = true;
      }
    }
    if (!replaced) values.push_back({kProbe, kStoreBinary, {1, 2, 3, 4}});
  }

  // What was written reads back the same, and is the format's own text.
  const std::string written = ReadFile(folder.StoreFile());
  FUZZ_CHECK(velmora::vatix::os::FormatStore(velmora::vatix::os::ParseStore(written)) == written);
  const UniqueStore again(Platform().storeOpen());
  FUZZ_CHECK(again);
  FUZZ_CHECK(ListValues(again.get()) == values);
  return 0;
}
