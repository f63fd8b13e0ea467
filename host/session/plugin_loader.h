// Loading the plugin library and driving its start and end.
#pragma once

#include <string>
#include <vector>

#include "host/lines/plugin_routes.h"
#include "platform/handles.h"

namespace velmora::vatix {

// The plugin's file name on this system.
#ifdef _WIN32
inline constexpr char16_t kPluginFile[] = u"Vatix.dll";
#else
inline constexpr char16_t kPluginFile[] = u"libVatix.so";
#endif

// Where the plugin is looked for, in this order: the path in VATIX_PLUGIN
// alone when it is set; else beside the program (the build folder) and then
// in the library folder of the installed layout.
std::vector<std::u16string> PluginPlaces();

class LoadedPlugin {
 public:
  LoadedPlugin() = default;
  // Calls ShutdownPlugin before the library goes.
  ~LoadedPlugin();
  LoadedPlugin(const LoadedPlugin&) = delete;
  LoadedPlugin& operator=(const LoadedPlugin&) = delete;

  // Loads the library, reads its plugin-info record and routes its names.
  // False with a message in error when it is no plugin.
  bool Load(const std::u16string& path, std::u16string& error);
  // Loads the first of PluginPlaces that is a file; when none is, false with
  // a message in error that names every place looked at.
  bool LoadFromPluginPlaces(std::u16string& error);
  // InitializePlugin; the host must be ready to answer the plugin's calls.
  void Initialize();

  const PluginRoutes& routes() const { return routes_; }
  // Names the plugin lists but does not export.
  const std::vector<std::u16string>& missing() const { return missing_; }

 private:
  UniqueLibrary library_;
  std::u16string path_;  // the module's name, which the record points at
  int (*initialize_)() = nullptr;
  int (*shutdown_)() = nullptr;
  bool initialized_ = false;
  PluginRoutes routes_;
  std::vector<std::u16string> missing_;
};

}  // namespace velmora::vatix
