#include "host/lines/argument_text.h"

#include <algorithm>
#include <utility>

#include "host/base/decimal.h"
#include "host/lines/switch_pieces.h"
#include "platform/char_class.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// The prefix that makes a POSIX path a drive path, as Wine names the root.
constexpr std::u16string_view kRootDrive = u"Z:";

// Where a path starts in a word: after a double quote, "@", or both, in
// either order. The word's length when it holds no path there.
size_t PathStart(std::u16string_view word) {
  size_t at = 0;
  if (at < word.size() && word[at] == u'"') ++at;
  if (at < word.size() && word[at] == u'@') ++at;
  if (at < word.size() && word[at] == u'"' && word[0] != u'"') ++at;
  return at < word.size() && word[at] == u'/' ? at : word.size();
}

// Whether the word holds, at PathStart, a path: its first folder exists, or
// a "/" follows a first folder that no switch reads as ("/nosuch/x.txt",
// not "/Q/H"), so that a missing file is reported as missing. The folder
// ends at the next "/" or double quote.
bool StartsWithPath(std::u16string_view word, size_t at, const FirstFolderTest& firstFolderExists) {
  if (at == word.size()) return false;
  size_t end = at + 1;
  while (end < word.size() && word[end] != u'/' && word[end] != u'"') ++end;
  const std::u16string_view folder = word.substr(at, end - at);
  if (end < word.size() && word[end] == u'/' && !IsSwitchPiece(folder.substr(1))) return true;
  return firstFolderExists(folder);
}

// The test of this build: none on Windows, whose paths are no switches.
FirstFolderTest BuildFolderTest() {
#ifdef _WIN32
  return nullptr;
#else
  return [](std::u16string_view folder) {
    FileAttributes attributes;
    return Platform().readAttributes(std::u16string(folder).c_str(), &attributes);
  };
#endif
}

// The same test for the program's own arguments, which are read several
// times over (for collections, for files, for the argument text): an answer
// may list the root folder, so each folder's first answer stands for the run.
FirstFolderTest ProgramFolderTest() {
  FirstFolderTest test = BuildFolderTest();
  if (!test) return test;
  return [test](std::u16string_view folder) {
    static std::vector<std::pair<std::u16string, bool>> answers;
    for (const auto& [asked, exists] : answers) {
      if (asked == folder) return exists;
    }
    return answers.emplace_back(folder, test(folder)).second;
  };
}

}  // namespace

std::u16string JoinArguments(const std::vector<std::u16string>& arguments,
                             const FirstFolderTest& firstFolderExists) {
  std::u16string joined;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::u16string text = arguments[i];
    const size_t at = PathStart(text);
    if (firstFolderExists && StartsWithPath(text, at, firstFolderExists)) {
      text.insert(at, kRootDrive);
    }
    if (std::any_of(text.begin(), text.end(), [](char16_t c) { return IsSpace(c) || c == u','; })) {
      text = u'"' + text + u'"';
    }
    if (i > 0) joined += u' ';
    joined += text;
  }
  return joined;
}

std::u16string WithDriveForms(std::u16string_view text, const FirstFolderTest& firstFolderExists) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    if (IsSpace(text[i])) {
      out += text[i++];
      continue;
    }
    size_t end = i;
    for (bool quoted = false; end < text.size() && (quoted || !IsSpace(text[end])); ++end) {
      if (text[end] == u'"') quoted = !quoted;
    }
    const std::u16string_view word = text.substr(i, end - i);
    const size_t at = PathStart(word);
    if (StartsWithPath(word, at, firstFolderExists)) {
      out += word.substr(0, at);
      out += kRootDrive;
      out += word.substr(at);
    } else {
      out += word;
    }
    i = end;
  }
  return out;
}

bool WithinArgumentLimit(std::u16string_view text, std::u16string& error) {
  if (text.size() <= kArgumentTextLimit) return true;
  error = u"the argument text is longer than " + Decimal(kArgumentTextLimit) + u" characters";
  return false;
}

bool NamesFile(const std::u16string& word) {
  if (!word.starts_with(u'/')) return true;
  const FirstFolderTest test = ProgramFolderTest();
  return test && StartsWithPath(word, 0, test);
}

bool ProgramArgumentText(const std::vector<std::u16string>& arguments, std::u16string& text,
                         std::u16string& error) {
  text = JoinArguments(arguments, ProgramFolderTest());
  return WithinArgumentLimit(text, error);
}

bool LineArgumentText(std::u16string_view rest, std::u16string& text, std::u16string& error) {
  const FirstFolderTest test = BuildFolderTest();
  text = test ? WithDriveForms(rest, test) : std::u16string(rest);
  return WithinArgumentLimit(text, error);
}

}  // namespace velmora::vatix
