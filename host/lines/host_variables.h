// The values behind variable references: the plugin's own names first, then
// the host's internal variables and functions, then the environment.
#pragma once

#include <utility>

#include "host/base/output.h"
#include "host/lines/expansion.h"
#include "host/lines/host_context.h"
#include "host/lines/plugin_routes.h"

namespace velmora::vatix {

// The version the host reports unless VATIX_HOST_VERSION gives
// "major.minor.build".
inline constexpr char16_t kDefaultHostVersion[] = u"13.04";
inline constexpr char16_t kDefaultHostBuild[] = u"46";

// What a variable function whose arguments the host cannot hand over
// returns: the plugin's own result for an argument error.
inline constexpr int kHostArgumentError = -1;

class HostVariables final : public VariableSource {
 public:
  // reportError, where given, writes the host's own messages.
  HostVariables(const PluginRoutes& routes, HostContext& context, HostReport reportError = nullptr)
      : routes_(routes), context_(context), reportError_(std::move(reportError)) {}

  int InternalVariable(std::u16string_view name, std::u16string& value) override;
  int VariableFunction(std::u16string_view name, std::u16string_view arguments,
                       std::u16string& value) override;
  std::u16string EnvironmentVariable(std::u16string_view name) override;

 private:
  const PluginRoutes& routes_;
  HostContext& context_;
  HostReport reportError_;
};

}  // namespace velmora::vatix
