// The record through which the plugin describes itself to the host.
#pragma once

#include <cstdint>

namespace velmora::vatix {

// The host's layout: six string pointers, three 32-bit numbers, and two
// pointer-sized fields that the host fills after loading.
struct PluginInfo {
  const char16_t* name;
  const char16_t* author;
  const char16_t* email;
  const char16_t* webPage;
  const char16_t* description;
  const char16_t* implements;  // comma-separated names the host routes here
  int32_t major;
  int32_t minor;
  int32_t build;
  void* hostField1;
  void* hostField2;
};

static_assert(sizeof(void*) != 8 || sizeof(PluginInfo) == 80, "the host's x64 layout");

}  // namespace velmora::vatix
