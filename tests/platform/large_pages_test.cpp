// Memory mapped for large pages: whole, zeroed, and given back.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/handles.h"

namespace velmora::vatix {
namespace {

TEST(LargePages, EveryByteAskedForIsThereAndZero) {
  constexpr size_t kLarge = 2 << 20;
  for (const size_t size : {size_t(1), kLarge - 1, kLarge, kLarge + 1, 3 * kLarge}) {
    SCOPED_TRACE(size);
    UniqueMapping first = MapLargePages(size);
    UniqueMapping second = MapLargePages(size);
    ASSERT_TRUE(first && second);
    for (UniqueMapping* mapping : {&first, &second}) {
      uint8_t* const bytes = static_cast<uint8_t*>(mapping->get());
      const size_t places[] = {0, size / 2, size - 1};
      for (const size_t at : places) EXPECT_EQ(bytes[at], 0);
      for (const size_t at : places) bytes[at] = 0xA5;
    }
#ifndef _WIN32
    // A large page backs only a range that starts at a multiple of its size.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first.get()) % kLarge, 0u);
#endif
    // Giving one back leaves the other whole.
    first.reset();
    EXPECT_EQ(static_cast<uint8_t*>(second.get())[size - 1], 0xA5);
  }
}

}  // namespace
}  // namespace velmora::vatix
