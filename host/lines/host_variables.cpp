#include "host/lines/host_variables.h"

#include <string>
#include <vector>

#include "host/base/decimal.h"
#include "host/base/environment_value.h"
#include "host/base/trimmed.h"
#include "host/lines/argument_text.h"
#include "platform/char_class.h"
#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

// Runs a plugin export on a buffer of the size the plugin expects, holding
// text on entry, and takes the value it leaves there.
int CallBufferExport(BufferExport call, std::u16string_view text, std::u16string& value) {
  std::vector<char16_t> buffer(kExpansionCapacity, 0);
  Copy16(buffer.data(), buffer.size(), text);
  if (const int status = call(buffer.data())) return status;
  buffer.back() = 0;  // a value that overran the buffer ends at its edge
  value = buffer.data();
  return 0;
}

// A signed decimal number short enough for any buffer a plugin expands
// the version into: the plugin reads _4ver and _build into 1024 characters.
bool IsVersionField(std::u16string_view field) {
  constexpr size_t kMostDigits = 20;
  if (field.starts_with(u'+') || field.starts_with(u'-')) field.remove_prefix(1);
  if (field.empty() || field.size() > kMostDigits) return false;
  for (const char16_t c : field) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Major and minor as "13.04", and the build, from VATIX_HOST_VERSION when it
// has the form "major.minor.build" of three numbers.
std::pair<std::u16string, std::u16string> HostVersion(VariableSource& source) {
  const std::u16string text = source.EnvironmentVariable(u"VATIX_HOST_VERSION");
  const size_t first = text.find(u'.');
  const size_t second = first == std::u16string::npos ? first : text.find(u'.', first + 1);
  const std::u16string_view view = text;
  if (second == std::u16string::npos || !IsVersionField(view.substr(0, first)) ||
      !IsVersionField(view.substr(first + 1, second - first - 1)) ||
      !IsVersionField(view.substr(second + 1))) {
    return {kDefaultHostVersion, kDefaultHostBuild};
  }
  return {text.substr(0, second), text.substr(second + 1)};
}

}  // namespace

int HostVariables::InternalVariable(std::u16string_view name, std::u16string& value) {
  if (const BufferExport own = routes_.Variable(name)) return CallBufferExport(own, u"", value);

  const std::u16string upper = UpperCased(name);
  const BatchState& batch = context_.batch;
  if (upper == u"_BATCH") {
    value = batch.running ? u"1" : u"0";
  } else if (upper == u"_BATCHNAME") {
    value = batch.running ? batch.name : u"";
  } else if (upper == u"_BATCHLINE") {
    value = batch.running ? Decimal(batch.line) : u"-1";
  } else if (upper == u"_4VER") {
    value = HostVersion(*this).first;
  } else if (upper == u"_BUILD") {
    value = HostVersion(*this).second;
  } else if (upper == u"_TRANSIENT") {
    value = context_.interactive ? u"0" : u"1";
  } else if (upper == u"_PIPE") {
    value = Platform().isPipe(Platform().stdHandle(StdStream::kOutput)) ? u"1" : u"0";
  } else {
    value.clear();
  }
  return 0;
}

int HostVariables::VariableFunction(std::u16string_view name, std::u16string_view arguments,
                                    std::u16string& value) {
  if (const BufferExport own = routes_.Function(name)) {
    std::u16string error;
    if (!WithinArgumentLimit(arguments, error)) {
      if (reportError_) reportError_(error);
      return kHostArgumentError;
    }
    // What the function upper-cases is this text, as expanded: how the
    // names in it were spelled is told here for as long as it runs.
    const size_t typed = context_.typedText.size();
    context_.typedText.append(u"\n").append(arguments);
    const int status = CallBufferExport(own, arguments, value);
    context_.typedText.resize(typed);
    return status;
  }
  value.clear();
  if (UpperCased(name) == u"OPTION" && UpperCased(Trimmed(arguments)) == u"UTF8OUTPUT") {
    value = context_.utf8Output ? u"yes" : u"no";
  }
  return 0;
}

std::u16string HostVariables::EnvironmentVariable(std::u16string_view name) {
  return EnvironmentValue(std::u16string(name));
}

}  // namespace velmora::vatix
