#include "host/session/plugin_loader.h"

#include "abi/plugin_exports.h"
#include "abi/plugin_info.h"
#include "host/base/environment_value.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// The installed layout's library folder seen from the program's folder, as
// the build states it.
constexpr char16_t kInstalledPluginFolder[] = u"" VATIX_PLUGIN_FOLDER_FROM_PROGRAM "/";

// A file that can hold the plugin: no folder, and no device or pipe, which
// loading would wait on.
bool IsFile(const std::u16string& path) {
  FileAttributes attributes;
  return Platform().readAttributes(path.c_str(), &attributes) && !attributes.isDirectory &&
         !attributes.isDevice;
}

}  // namespace

std::vector<std::u16string> PluginPlaces() {
  // A path too long to load fails as itself rather than picking another.
  if (std::u16string path = EnvironmentValue(u"VATIX_PLUGIN"); !path.empty()) return {path};
  char16_t folder[4096];  // ended by programFolder when it succeeds
  if (!Platform().programFolder(folder, 4096)) return {kPluginFile};
  return {std::u16string(folder) + kPluginFile,
          std::u16string(folder) + kInstalledPluginFolder + kPluginFile};
}

LoadedPlugin::~LoadedPlugin() {
  if (initialized_) shutdown_();
}

bool LoadedPlugin::Load(const std::u16string& path, std::u16string& error) {
  library_.reset(Platform().openLibrary(path.c_str()));
  if (!library_) {
    error = u"cannot load the plugin \"" + path + u"\"";
    return false;
  }
  const auto find = [this](const std::string& symbol) {
    return Platform().findSymbol(library_.get(), symbol.c_str());
  };
  // An export of the plugin interface, with its listed type.
  const auto findListed = [&find]<typename Function>(PluginExport<Function> listed) {
    return reinterpret_cast<Function*>(find(listed.name));
  };
  const auto getInfo = findListed(plugin_export::GetPluginInfo);
  initialize_ = findListed(plugin_export::InitializePlugin);
  shutdown_ = findListed(plugin_export::ShutdownPlugin);
  PluginInfo* info = getInfo ? getInfo() : nullptr;
  if (!info || !initialize_ || !shutdown_) {
    error = u"\"" + path + u"\" is not a plugin";
    library_.reset();
    return false;
  }
  // The host's two fields: the module and its name.
  path_ = path;
  info->hostField1 = library_.get();
  info->hostField2 = path_.data();

  routes_ = RouteNames(info->implements ? info->implements : u"", find, missing_);
  routes_.help = findListed(plugin_export::Help);
  routes_.usage = findListed(plugin_export::Usage);
  return true;
}

bool LoadedPlugin::LoadFromPluginPlaces(std::u16string& error) {
  const std::vector<std::u16string> places = PluginPlaces();
  for (const std::u16string& place : places) {
    if (IsFile(place)) return Load(place, error);
  }
  error = u"cannot find the plugin; looked for";
  for (const std::u16string& place : places) {
    error += (&place == &places.front() ? u" \"" : u", \"") + place + u"\"";
  }
  error += u" (the environment variable VATIX_PLUGIN may name it)";
  return false;
}

void LoadedPlugin::Initialize() {
  initialize_();
  initialized_ = true;
}

}  // namespace velmora::vatix
