#include "host/cli/weighted_choice.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "host/base/decimal.h"
#include "host/base/system_reason.h"
#include "host/cli/collection_files.h"
#include "host/cli/collection_recognition.h"
#include "host/cli/program_arguments.h"
#include "host/cli/saying_lines.h"
#include "platform/char_class.h"
#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

// A chosen file that has gone since it was listed is left out and another
// drawn, this many times at most.
constexpr int kMostDraws = 16;

// "@NAME" names a list when NAME is a file; else it is a file's own name.
bool IsList(const std::u16string& word) {
  FileAttributes attributes;
  return word.starts_with(u'@') && Platform().readAttributes(word.substr(1).c_str(), &attributes) &&
         !attributes.isDirectory && !attributes.isDevice;
}

// A listed name as the plugin reads it: without double quotes, without
// white space at its end.
std::u16string ListedName(std::u16string line) {
  std::erase(line, u'"');
  while (!line.empty() && IsSpace(line.back())) line.pop_back();
  return line;
}

// A number spread evenly over [0, 1), in steps of 2^-32: far finer than
// any share a listing shows.
bool RandomUnit(double& value) {
  uint32_t bits = 0;
  if (!Platform().randomBytes(&bits, sizeof bits)) return false;
  value = double(bits) * 0x1.0p-32;
  return true;
}

// Whether the file opens as one to pick from; else why not, in reason.
bool Opens(const SayingsFile& file, std::u16string& reason) {
  // A file without a true name is tried by its own, for the reason it fails.
  const std::u16string& name = file.readable.empty() ? file.name : file.readable;
  uint32_t code = 0;
  const UniqueFile opened(Platform().openRead(name.c_str(), &code));
  // What opens but has nothing the host may read is a device or a pipe.
  reason = !opened ? SystemReason(code) : file.readable.empty() ? u"Not a file" : u"";
  return reason.empty();
}

// Shares as the user wrote them, summed: "33.4% a 33.3% b 33.3% c" is a
// hundred, though the sum of the doubles falls short of it.
constexpr double kShareSlack = 1e-9;

std::u16string ShareTotal(double total) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", total);
  return u"the shares add up to " + FromUtf8(text) + u"%";
}

std::u16string Percent(double odds) {
  char text[32];
  std::snprintf(text, sizeof text, "%5.2f%%", odds * 100);
  return FromUtf8(text);
}

}  // namespace

bool IsPercentage(std::u16string_view word) {
  if (!word.ends_with(u'%')) return false;
  word.remove_suffix(1);
  const size_t point = word.find(u'.');
  const auto digits = [](std::u16string_view part) {
    return std::all_of(part.begin(), part.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  };
  const std::u16string_view whole = word.substr(0, point);
  return !whole.empty() && digits(whole) &&
         (point == word.npos || (point + 1 < word.size() && digits(word.substr(point + 1))));
}

bool NamesOneSayingsFile(const std::vector<std::u16string>& words, const ChoiceOptions& options) {
  if (words.size() != 1 || options.listFiles || options.length.active()) return false;
  const std::u16string& word = words.front();
  if (IsPercentage(word) || IsList(word)) return false;
  // The name as the pick will read it, spelled as typed where an entry is:
  // a relative name asked about as it stands would read its whole folder
  // for other spellings of it. A name too long for a true name is asked
  // about as it stands.
  const std::u16string trueName = TrueNameOf(word);
  return !IsFolder(trueName.empty() ? word : trueName) &&
         !(options.convert && LiesAsCollection(trueName));
}

ExitStatus WeightedChoice::Build(const std::vector<std::u16string>& words,
                                 const ChoiceOptions& options, std::u16string& error) {
  options_ = options;
  names_.clear();
  std::optional<double> percent;
  double total = 0;
  const auto names = std::count_if(words.begin(), words.end(),
                                   [](const std::u16string& word) { return !IsPercentage(word); });
  for (const std::u16string& word : words) {
    if (IsPercentage(word)) {
      if (percent) {
        error = u"two shares in a row: \"" + word + u"\" follows another";
        return kFailure;
      }
      percent = std::stod(ToUtf8(word.substr(0, word.size() - 1)));
      total += *percent;
      continue;
    }
    ChoiceName name;
    name.shown = word;
    name.percent = percent;
    percent.reset();
    struct Named {
      std::u16string shown, opened, trueName;  // no true name: made when surveyed
      std::optional<bool> indexed;             // as the folder was listed
    };
    std::vector<Named> files;
    if (IsFolder(word)) {
      name.kind = ChoiceName::kFolder;
      std::vector<CollectionFile> found;
      uint32_t code = 0;
      if (!CollectionFiles(word, &found, &code)) {
        error = u"cannot read the folder \"" + word + u"\": " + SystemReason(code);
        return kUnreadable;
      }
      if (found.empty()) {
        error = u"no sayings file in the folder \"" + word +
                u"\" (hidden files and .dat index files do not count)";
        return kUnreadable;
      }
      for (const CollectionFile& file : found) {
        files.push_back({file.name, file.path, file.trueName, file.indexed});
      }
    } else if (IsList(word)) {
      name.kind = ChoiceName::kList;
      std::vector<std::u16string> lines;
      if (!ReadSayings(word.substr(1), lines)) return kUnreadable;
      for (const std::u16string& line : lines) {
        const std::u16string listed = ListedName(line);
        if (!listed.empty()) files.push_back({listed, listed, {}, {}});
      }
    } else {
      files.push_back({word, word, {}, {}});
    }
    for (const auto& [shown, opened, trueName, indexed] : files) {
      ChoiceMember member;
      member.shown = shown;
      if (!SurveySayingsFile(opened, trueName, options.convert, member.file, error, indexed))
        return kUnreadable;
      // Among several names, one that names no file is a mistake to say;
      // a name alone is left to the plugin, which says what is wrong.
      std::u16string reason;
      if (names > 1 && name.kind == ChoiceName::kFile && !Opens(member.file, reason)) {
        error = u"cannot read \"" + word + u"\": " + reason;
        return kUnreadable;
      }
      // A sayings file is opened by its name, which the plugin's reader
      // must take as it stands.
      if (name.kind != ChoiceName::kFile && !member.file.collection &&
          !UnreachableReason(opened).empty()) {
        continue;
      }
      if (options.length.active()) {
        std::vector<std::u16string> sayings;
        if (!member.file.readable.empty() && ReadSayings(member.file.readable, sayings)) {
          for (uint32_t k = 0; k < sayings.size(); ++k) {
            if (options.length.Passes(sayings[k])) member.eligible.push_back(k);
          }
        }
        member.weight = member.eligible.size();
      } else {
        member.weight = member.file.sayings;
      }
      if (name.kind == ChoiceName::kList && !options.equal) name.listSayings += member.weight;
      if (options.equal || name.kind == ChoiceName::kList) member.weight = member.weight != 0;
      name.members.push_back(std::move(member));
    }
    names_.push_back(std::move(name));
  }
  if (percent) {
    error = u"the share " + words.back() + u" names no file after it";
    return kFailure;
  }
  if (total > 100 + kShareSlack) {
    error = ShareTotal(total) + u", more than 100%";
    return kFailure;
  }
  const bool unshared = std::any_of(names_.begin(), names_.end(),
                                    [](const ChoiceName& name) { return !name.percent; });
  if (!unshared && total < 100 - kShareSlack) {
    error = ShareTotal(total) + u", and no name without a share takes the rest";
    return kFailure;
  }
  Share();
  return kSuccess;
}

void WeightedChoice::Share() {
  double shared = 1;
  uint64_t unsharedWeight = 0;
  const auto membersWeight = [](const ChoiceName& name) {
    uint64_t weight = 0;
    for (const ChoiceMember& member : name.members) weight += member.weight;
    return weight;
  };
  const auto weightOf = [&](const ChoiceName& name) {
    return name.listSayings != 0 ? name.listSayings : membersWeight(name);
  };
  for (const ChoiceName& name : names_) {
    if (name.percent) {
      shared -= *name.percent / 100;
    } else {
      unsharedWeight += weightOf(name);
    }
  }
  for (ChoiceName& name : names_) {
    const uint64_t weight = weightOf(name);
    name.odds = name.percent ? *name.percent / 100
                : unsharedWeight == 0
                    ? 0
                    : std::max(shared, 0.0) * double(weight) / double(unsharedWeight);
    const uint64_t members = membersWeight(name);
    for (ChoiceMember& member : name.members) {
      member.odds = members == 0 ? 0 : name.odds * double(member.weight) / double(members);
    }
  }
  // A name of no sayings leaves its share to the others.
  double total = 0;
  for (const ChoiceName& name : names_) {
    for (const ChoiceMember& member : name.members) total += member.odds;
  }
  for (ChoiceName& name : names_) {
    name.odds = 0;
    for (ChoiceMember& member : name.members) {
      member.odds = total == 0 ? 0 : member.odds / total;
      name.odds += member.odds;
    }
  }
}

std::u16string WeightedChoice::Listing() const {
  std::u16string text;
  for (const ChoiceName& name : names_) {
    text += Percent(name.odds) + u" " + name.shown + u"\n";
    if (name.kind == ChoiceName::kFile) continue;
    for (const ChoiceMember& member : name.members) {
      text += u"    " + Percent(member.odds) + u" " + member.shown + u"\n";
    }
  }
  return text;
}

const ChoiceMember* WeightedChoice::Choose(std::u16string& error) {
  std::vector<ChoiceMember*> members;
  for (ChoiceName& name : names_) {
    for (ChoiceMember& member : name.members) members.push_back(&member);
  }
  // One file named: the plugin says what is wrong with it, if anything.
  if (names_.size() == 1 && names_[0].kind == ChoiceName::kFile && !options_.length.active()) {
    return members.front();
  }
  std::u16string reason;
  for (int draw = 0; draw < kMostDraws; ++draw) {
    double total = 0;
    for (const ChoiceMember* member : members) total += member->odds;
    if (total <= 0) break;
    double point = 0;
    if (!RandomUnit(point)) {
      error = u"cannot choose a file: no random numbers";
      return nullptr;
    }
    point *= total;
    ChoiceMember* chosen = nullptr;
    for (ChoiceMember* member : members) {
      if (member->odds <= 0) continue;
      chosen = member;
      if (point < member->odds) break;
      point -= member->odds;
    }
    if (Opens(chosen->file, reason)) return chosen;
    // A file that cannot be opened takes no part in the choice; the others
    // are tried only now, so that files that all open cost one open. One
    // that goes after this is drawn again, a bounded number of times.
    for (ChoiceMember* member : members) {
      if (member->odds > 0 && !Opens(member->file, reason)) member->odds = 0;
    }
  }
  // A list whose files all fail: the plugin says why its first one does.
  if (names_.size() == 1 && names_[0].kind == ChoiceName::kList && !members.empty() &&
      !options_.length.active()) {
    return members.front();
  }
  for (const ChoiceMember* member : members) {
    if (reason.empty() && !Opens(member->file, reason)) break;
  }
  if (options_.length.active()) {
    error =
        u"no saying is " +
        std::u16string(options_.length.kind == LengthFilter::kShort ? u"at most " : u"more than ") +
        Decimal(options_.length.limit) + u" characters long";
  } else if (names_.size() == 1 && !reason.empty()) {
    error = u"cannot read any sayings file of " +
            std::u16string(names_[0].kind == ChoiceName::kFolder ? u"the folder" : u"the list") +
            u" \"" + names_[0].shown + u"\": " + reason;
  } else {
    error = u"no file to pick from";
  }
  return nullptr;
}

}  // namespace velmora::vatix
