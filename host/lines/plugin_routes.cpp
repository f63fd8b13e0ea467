/*
 * Builds the plugin's name tables from its comma-separated list of implemented names, and looks
 * names up in them. RouteNames resolves each entry through the given finder and files it under its
 * upper-cased name as a command, function or internal variable. The three lookups upper-case the
 * asked name the same way, so matching ignores letter case.
 */
#include "host/lines/plugin_routes.h"

#include "host/base/trimmed.h"
#include "platform/char_class.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

template <typename Export>
Export Find(const std::map<std::u16string, Export>& table, std::u16string_view name) {
  const auto it = table.find(UpperCased(name));
  return it == table.end() ? nullptr : it->second;
}

}  // namespace

CommandExport PluginRoutes::Command(std::u16string_view name) const { return Find(commands, name); }

BufferExport PluginRoutes::Function(std::u16string_view name) const {
  return Find(functions, name);
}

BufferExport PluginRoutes::Variable(std::u16string_view name) const {
  return Find(variables, name);
}

PluginRoutes RouteNames(std::u16string_view list, const ExportFinder& findExport,
                        std::vector<std::u16string>& missing) {
  PluginRoutes routes;
  while (!list.empty()) {
    const size_t comma = list.find(u',');
    const std::u16string_view name = Trimmed(list.substr(0, comma));
    // With no comma left, the last entry is taken and the loop ends after it.
    list = comma == std::u16string_view::npos ? std::u16string_view() : list.substr(comma + 1);
    // Empty entries, as in "a,,b", and a lone "@" are skipped without being listed as missing.
    if (name.empty() || name == u"@") continue;

    const bool function = name.front() == u'@';
    const std::u16string_view bare = function ? name.substr(1) : name;
    // "@Pick" is looked up as the symbol "f_Pick", keeping the list's spelling, while its map key
    // becomes "PICK".
    void* entry = findExport(function ? "f_" + ToUtf8(bare) : ToUtf8(bare));
    if (!entry) {
      missing.emplace_back(name);
    } else if (function) {
      // A later entry with the same upper-cased name replaces an earlier one in the same map.
      routes.functions[UpperCased(bare)] = reinterpret_cast<BufferExport>(entry);
    } else if (bare.front() == u'_') {
      routes.variables[UpperCased(bare)] = reinterpret_cast<BufferExport>(entry);
    } else {
      routes.commands[UpperCased(bare)] = reinterpret_cast<CommandExport>(entry);
    }
  }
  return routes;
}

}  // namespace velmora::vatix
