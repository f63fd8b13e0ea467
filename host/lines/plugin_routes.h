// Which of the plugin's exports answers each name the host is asked for.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::vatix {

using CommandExport = int (*)(const char16_t* arguments);
// Variable functions and internal variables: one buffer, value in place.
using BufferExport = int (*)(char16_t* buffer);
using HelpExport = int (*)(const char16_t* name);
using UsageExport = int (*)(const char16_t* name, char16_t* buffer);

struct PluginRoutes {
  // Keys are upper-cased: commands by their name, functions without the
  // "@", internal variables with their leading "_".
  std::map<std::u16string, CommandExport> commands;
  std::map<std::u16string, BufferExport> functions;
  std::map<std::u16string, BufferExport> variables;
  HelpExport help = nullptr;
  UsageExport usage = nullptr;

  // Null when the plugin does not implement the name (any letter case).
  CommandExport Command(std::u16string_view name) const;
  BufferExport Function(std::u16string_view name) const;
  BufferExport Variable(std::u16string_view name) const;
};

using ExportFinder = std::function<void*(const std::string& symbol)>;

// Routes the comma-separated implemented-names list: a bare name is a
// command exported under that name, "@name" a variable function exported
// as f_name, "_name" an internal variable exported under that name. Names
// whose export is missing are left out and listed in missing.
PluginRoutes RouteNames(std::u16string_view list, const ExportFinder& findExport,
                        std::vector<std::u16string>& missing);

}  // namespace velmora::vatix
