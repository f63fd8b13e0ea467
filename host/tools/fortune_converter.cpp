#include "host/tools/fortune_converter.h"

#include <algorithm>
#include <string_view>

#include "host/base/trimmed.h"

namespace velmora::vatix {

namespace {

constexpr char16_t kLineBreakMark = u'\u00B6';
constexpr char16_t kAttributionMark = u'\u00A7';
constexpr std::u16string_view kAttributionDashes[] = {u"--", u"\u2014"};

bool IsBlank(std::u16string_view line) { return Trimmed(line).empty(); }

// The name of an attribution line, or an empty text for any other line.
std::u16string_view AttributionName(std::u16string_view line) {
  line = Trimmed(line);
  for (const std::u16string_view dash : kAttributionDashes) {
    if (!line.starts_with(dash)) continue;
    const std::u16string_view name = TrimmedLeft(line.substr(dash.size()));
    // A longer run of dashes is a rule, not an attribution.
    return name.starts_with(u'-') ? std::u16string_view() : name;
  }
  return {};
}

std::u16string_view TrimmedRight(std::u16string_view line) {
  while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
  return line;
}

// One saying from its lines, or an empty text when it holds nothing.
std::u16string Saying(std::vector<std::u16string_view> lines) {
  while (!lines.empty() && IsBlank(lines.back())) lines.pop_back();
  const auto first = std::find_if(lines.begin(), lines.end(),
                                  [](std::u16string_view line) { return !IsBlank(line); });
  lines.erase(lines.begin(), first);
  // The attribution may go on over indented lines after the dash.
  size_t dash = lines.size();
  while (dash > 1 && AttributionName(lines[dash - 1]).empty() && !IsBlank(lines[dash - 1]) &&
         IsSpace(lines[dash - 1].front())) {
    --dash;
  }
  std::u16string name;
  if (dash > 1 && !AttributionName(lines[dash - 1]).empty()) {
    name = AttributionName(lines[dash - 1]);
    for (size_t i = dash; i < lines.size(); ++i) name += u' ' + std::u16string(Trimmed(lines[i]));
    lines.resize(dash - 1);
    while (!lines.empty() && IsBlank(lines.back())) lines.pop_back();
  }
  std::u16string saying;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) saying += kLineBreakMark;
    saying += TrimmedRight(lines[i]);
  }
  if (!name.empty()) {
    saying += kAttributionMark;
    saying += name;
  }
  return saying;
}

}  // namespace

std::vector<std::u16string> SayingsFromFortunes(const std::vector<std::u16string>& lines) {
  std::vector<std::u16string> sayings;
  std::vector<std::u16string_view> saying;
  auto close = [&] {
    std::u16string text = Saying(saying);
    if (!text.empty()) sayings.push_back(std::move(text));
    saying.clear();
  };
  for (const std::u16string& line : lines) {
    if (Trimmed(line) == u"%") {
      close();
    } else {
      saying.push_back(line);
    }
  }
  close();
  return sayings;
}

}  // namespace velmora::vatix
