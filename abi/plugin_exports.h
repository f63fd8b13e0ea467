// The functions the plugin library exports, by undecorated name, each with
// its type.
//
// The list is the only one: the build writes the plugin library's exports
// from its X(...) lines, the plugin declares its definitions from it, so
// that each must have its listed type, and the host looks the plugin
// interface up through the constants below.
#pragma once

#include "abi/plugin_info.h"

#define VATIX_PLUGIN_EXPORTS(X)                                       \
  /* The plugin interface */                                          \
  X(GetPluginInfo, velmora::vatix::PluginInfo*())                     \
  X(InitializePlugin, int())                                          \
  X(ShutdownPlugin, int())                                            \
  X(Help, int(const char16_t* name))                                  \
  X(Usage, int(const char16_t* name, char16_t* buffer))               \
  /* The command, the variable function and the internal variables */ \
  X(vatix, int(const char16_t* arguments))                            \
  X(f_vatix, int(char16_t* buffer))                                   \
  X(_lastvline, int(char16_t* buffer))                                \
  X(_lastvatix, int(char16_t* buffer))

namespace velmora::vatix {

// An export's name, typed with its function's type.
template <typename Function>
struct PluginExport {
  const char* name;
};

// One constant per export, under the export's name: plugin_export::Help.
namespace plugin_export {
#define VATIX_PLUGIN_EXPORT_CONSTANT(name, type) inline constexpr PluginExport<type> name{#name};
VATIX_PLUGIN_EXPORTS(VATIX_PLUGIN_EXPORT_CONSTANT)
#undef VATIX_PLUGIN_EXPORT_CONSTANT
}  // namespace plugin_export

}  // namespace velmora::vatix
