#include "host/tools/fortune_converter.h"

#include <algorithm>
#include <vector>

#include "abi/limits.h"
#include "engine/code_pages.h"
#include "format/tabs_and_marks.h"
#include "host/base/trimmed.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

constexpr std::u16string_view kAttributionDashes[] = {u"--", u"\u2014"};
constexpr char16_t kMarks[] = {kAttributionMark, kLineBreakMark, 0};
// fortune's terminal sets tab stops every 8 columns.
constexpr size_t kTabStop = 8;
// Bytes enough to tell the line ends of nearly every collection.
constexpr size_t kLineEndsDecidedBy = 65536;
// Far more bytes than the longest saying that fits a picked line needs; a
// saying or a line of more is dropped without being held.
constexpr size_t kMostSayingBytes = 64 * MAX_ARG_LEN;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr char16_t kFirstControlPicture = u'\u2400';
constexpr char16_t kDeletePicture = u'\u2421';
constexpr char16_t kReplacement = u'\uFFFD';
constexpr uint32_t kNotUtf8CodePage = 1252;

std::string_view TrimmedBlanks(std::string_view bytes) {
  const size_t first = bytes.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return bytes.substr(first, bytes.find_last_not_of(" \t") + 1 - first);
}

// The saying's text as UTF-8, or else as Windows-1252, the code page of
// most text that is not UTF-8 (and a superset of Latin-1's printable part).
std::u16string Decoded(const std::string& bytes, bool& codePage) {
  std::u16string text = FromUtf8(bytes);
  codePage = ToUtf8(text) != bytes;
  if (codePage) {
    const uint16_t* const table = CodePageTables[CodePageIndex(kNotUtf8CodePage)];
    text.clear();
    for (const char byte : bytes) {
      const uint8_t b = uint8_t(byte);
      text += b < 0x80 ? char16_t(b) : char16_t(table[b - 0x80]);
    }
  }
  return text;
}

// A line as fortune's terminal shows it, in characters that a sayings
// file carries and that read back unchanged.
std::u16string Rendered(std::u16string_view line) {
  std::u16string out;
  for (size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c == u'\t') {
      out.append(kTabStop - out.size() % kTabStop, u' ');
    } else if (c == u'\b') {
      if (!out.empty()) out.pop_back();
    } else if (c < 0x20) {
      out += char16_t(kFirstControlPicture + c);
    } else if (c == 0x7F) {
      out += kDeletePicture;
    } else if (c >= 0x80 && c <= 0x9F) {
      out += kReplacement;
    } else {
      out += c;
    }
  }
  return out;
}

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
std::u16string Saying(std::vector<std::u16string> lines) {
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

void FortuneConverter::Take(std::string_view bytes) {
  if (lineEnds_ != LineEnds::kUndecided) return TakeLines(bytes);
  const size_t seen = undecided_.size();
  undecided_ += bytes;
  // Only the first bytes decide, however the collection comes in pieces.
  const std::string_view deciding = std::string_view(undecided_).substr(0, kLineEndsDecidedBy);
  if (seen < deciding.size() && deciding.find('\n', seen) != std::string_view::npos) {
    lineEnds_ = LineEnds::kLf;
  } else if (undecided_.size() >= kLineEndsDecidedBy) {
    lineEnds_ = deciding.find('\r') == std::string_view::npos ? LineEnds::kLf : LineEnds::kCr;
  } else {
    return;
  }
  TakeUndecided();
}

void FortuneConverter::TakeUndecided() {
  std::string_view held = undecided_;
  if (held.starts_with(kUtf8ByteOrderMark)) held.remove_prefix(kUtf8ByteOrderMark.size());
  TakeLines(held);
  undecided_.clear();
  undecided_.shrink_to_fit();
}

void FortuneConverter::TakeLines(std::string_view bytes) {
  const bool crEnds = lineEnds_ == LineEnds::kCr;
  while (!bytes.empty()) {
    // The LF of a CR LF that came in two pieces.
    if (afterCr_ && bytes.front() == '\n') bytes.remove_prefix(1);
    afterCr_ = false;
    const size_t end = crEnds ? bytes.find_first_of("\r\n") : bytes.find('\n');
    AddToLine(bytes.substr(0, end));
    if (end == std::string_view::npos) return;
    afterCr_ = crEnds && bytes[end] == '\r';
    EndLine();
    bytes.remove_prefix(end + 1);
  }
}

void FortuneConverter::AddToLine(std::string_view bytes) {
  if (line_.size() + bytes.size() > kMostSayingBytes) {
    lineTooLong_ = true;
  } else {
    line_ += bytes;
  }
}

void FortuneConverter::EndLine() {
  ++lineNumber_;
  std::string_view line = line_;
  if (line.ends_with('\r')) line.remove_suffix(1);
  const std::string_view words = TrimmedBlanks(line);
  if (words == "%" && !lineTooLong_) {
    EndSaying();
  } else if (words.empty() && !lineTooLong_) {
    // Held as a count, so that no run of blank lines takes memory.
    if (sayingLine_ != 0) ++blankLines_;
  } else {
    if (sayingLine_ == 0) sayingLine_ = lineNumber_;
    if (lineTooLong_ || saying_.size() + blankLines_ + line.size() + 1 > kMostSayingBytes) {
      tooLong_ = true;
    } else if (!tooLong_) {
      saying_.append(blankLines_, '\n').append(line) += '\n';
    }
    blankLines_ = 0;
  }
  line_.clear();
  lineTooLong_ = false;
}

void FortuneConverter::EndSaying() {
  if (sayingLine_ == 0) return;
  if (!tooLong_) {
    bool codePage = false;
    const std::u16string text = Decoded(saying_, codePage);
    if (codePage && !codePage_) {
      codePage_ = true;
      problems_(FortuneProblem::kNotUtf8, sayingLine_);
    }
    if (text.find_first_of(kMarks) != std::u16string::npos) {
      problems_(FortuneProblem::kHoldsMark, sayingLine_);
      return ClearSaying();
    }
    std::vector<std::u16string> lines;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find(u'\n', start);
      lines.push_back(Rendered(std::u16string_view(text).substr(start, end - start)));
    }
    const std::u16string saying = Saying(std::move(lines));
    tooLong_ = ShownLength(saying) >= size_t(MAX_ARG_LEN);
    if (!tooLong_ && !saying.empty()) sayings_(saying);
  }
  if (tooLong_) problems_(FortuneProblem::kTooLong, sayingLine_);
  ClearSaying();
}

void FortuneConverter::ClearSaying() {
  saying_.clear();
  blankLines_ = 0;
  tooLong_ = false;
  sayingLine_ = 0;
}

void FortuneConverter::Finish() {
  if (lineEnds_ == LineEnds::kUndecided) {
    lineEnds_ = undecided_.find('\r') == std::string::npos ? LineEnds::kLf : LineEnds::kCr;
    TakeUndecided();
  }
  if (!line_.empty() || lineTooLong_) EndLine();
  EndSaying();
}

}  // namespace velmora::vatix
