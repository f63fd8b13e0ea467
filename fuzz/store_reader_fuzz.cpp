// The Linux store over any file in its place: it opens, lists and answers
// for every value it read, writes the values back when one changes (keeping
// a file it could not read whole beside it, as it was, and carrying every
// line outside its key through unchanged), and reads back exactly what it
// wrote.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/listed_values.h"
#include "fuzz/scratch_folder.h"
#include "platform/handles.h"
#include "platform/posix/store_export.h"

namespace velmora::vatix::fuzz {
namespace {

constexpr char16_t kProbe[] = u"Fuzz probe";

std::string ReadFile(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The texts of the files kept aside as unreadable, which are then removed
// so that none carries over to the next input.
std::vector<std::string> TakeKeptAside(const std::filesystem::path& store) {
  std::vector<std::string> texts;
  const std::string prefix = store.filename().string() + ".unreadable-";
  for (const auto& entry : std::filesystem::directory_iterator(store.parent_path())) {
    if (!entry.path().filename().string().starts_with(prefix)) continue;
    texts.push_back(ReadFile(entry.path()));
    std::filesystem::remove(entry.path());
  }
  return texts;
}

}  // namespace
}  // namespace velmora::vatix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::vatix;
  using namespace velmora::vatix::fuzz;
  const ScratchFolder& folder = ScratchWithEmptyStore();
  FuzzInput input(data, size);
  const std::string text = input.Bytes();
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
    // Names are unique.
    for (size_t i = 0; i < values.size(); ++i) {
      for (size_t j = i + 1; j < values.size(); ++j) {
        FUZZ_CHECK(values[i].name != values[j].name);
      }
    }
    const uint8_t probe[] = {1, 2, 3, 4};
    FUZZ_CHECK(Platform().storeSet(store.get(), kProbe, kStoreBinary, probe, 4) == kStoreOk);
    bool replaced = false;
    for (Value& value : values) {
      if (value.name == kProbe) {
        value = {value.name, kStoreBinary, {1, 2, 3, 4}};
        replaced = true;
      }
    }
    if (!replaced) values.push_back({kProbe, kStoreBinary, {1, 2, 3, 4}});
  }

  // A file not read whole was kept as it was; one read whole was not.
  const os::StoreContent read = os::ParseStore(text);
  const std::vector<std::string> keptAside = TakeKeptAside(folder.StoreFile());
  FUZZ_CHECK(keptAside ==
             (read.whole ? std::vector<std::string>{} : std::vector<std::string>{text}));

  // What was written reads back the same, and is the format's own text.
  const std::string written = ReadFile(folder.StoreFile());
  const os::StoreContent reread = os::ParseStore(written);
  FUZZ_CHECK(reread.whole);
  FUZZ_CHECK(os::FormatStore(reread) == written);
  // Every line outside the key went through, byte for byte.
  FUZZ_CHECK(reread.before == read.before && reread.after == read.after);
  FUZZ_CHECK(written.find(read.before) != std::string::npos &&
             written.find(read.after) != std::string::npos);
  const UniqueStore again(Platform().storeOpen());
  FUZZ_CHECK(again);
  FUZZ_CHECK(ListValues(again.get()) == values);
  return 0;
}
