/*
 * Reads command-line words one item at a time. Next keeps two cursors: next_ for the word, and
 * inBundle_ for a letter inside a bundle such as "-qw60", so a bundle gives one letter option per
 * call. Words starting with "--" go through Long, which resolves shortened names and "=" values.
 * TakeValue takes the following word as a value. Once Next reports kEnd, Rest gives the words
 * left, including those after "--".
 */
#include "host/cli/gnu_options.h"

namespace velmora::vatix {

GnuOptionReader::GnuOptionReader(std::span<const GnuOption> options,
                                 const std::vector<std::u16string>& words)
    : options_(options), words_(words) {}

std::span<const std::u16string> GnuOptionReader::Rest() const {
  return std::span<const std::u16string>(words_).subspan(next_);
}

const GnuOption* GnuOptionReader::Letter(char16_t letter) const {
  for (const GnuOption& option : options_) {
    // A letter of 0 marks an option with no short form, so it never matches a letter.
    if (option.letter != 0 && option.letter == letter) return &option;
  }
  return nullptr;
}

bool GnuOptionReader::TakeValue(Item& item, std::u16string& error) {
  if (next_ == words_.size()) {
    error = u"option " + item.spelled + u" needs " + std::u16string(item.option->valueIs);
    return false;
  }
  // The next word is taken whole even when it starts with "-": "-c -x" gives -c the value "-x".
  item.value = words_[next_++];
  item.hasValue = true;
  return true;
}

bool GnuOptionReader::Long(std::u16string_view word, Item& item, std::u16string& error) {
  const size_t equals = word.find(u'=');
  // The name runs from after "--" up to any "=": "--wid=60" gives "wid", which a single option
  // named "width" then claims, with the value "60".
  const std::u16string_view name = word.substr(2, equals == word.npos ? word.npos : equals - 2);
  // An exact name wins; otherwise the one name it begins.
  std::vector<const GnuOption*> matches;
  for (const GnuOption& option : options_) {
    if (option.name.empty() || !option.name.starts_with(name)) continue;
    if (option.name == name) {
      matches = {&option};
      break;
    }
    matches.push_back(&option);
  }
  item.spelled = u"--" + std::u16string(name);
  // An empty name comes from a word such as "--=x", since a bare "--" is handled by Next and never
  // reaches here.
  if (name.empty() || matches.empty()) {
    error = u"unknown option " + item.spelled;
    return false;
  }
  if (matches.size() > 1) {
    error = u"option " + item.spelled + u" is ambiguous:";
    for (const GnuOption* option : matches) error += u" --" + std::u16string(option->name);
    return false;
  }
  const GnuOption* found = matches.front();
  item.kind = Item::kOption;
  item.option = found;
  item.spelled = u"--" + std::u16string(found->name);
  if (equals != word.npos) {
    if (!found->takesValue && !found->valueAfterEquals) {
      error = u"option " + item.spelled + u" takes no value";
      return false;
    }
    item.value = word.substr(equals + 1);
    item.hasValue = true;
    return true;
  }
  return !found->takesValue || TakeValue(item, error);
}

bool GnuOptionReader::Next(Item& item, std::u16string& error) {
  // Every call starts from a blank kEnd item, so returning true without setting another kind means
  // the words are used up or "--" was met.
  item = Item{Item::kEnd, nullptr, {}, {}};
  if (inBundle_ == 0) {
    if (next_ == words_.size()) return true;
    const std::u16string& word = words_[next_];
    if (word == u"--") {
      ++next_;
      return true;
    }
    // A lone "-" is a plain word, as is any word not starting with "-".
    if (word.size() < 2 || word[0] != u'-') {
      item.kind = Item::kWord;
      item.value = words_[next_++];
      return true;
    }
    if (word[1] == u'-') {
      ++next_;
      return Long(word, item, error);
    }
    inBundle_ = 1;
  }
  const std::u16string& word = words_[next_];
  // A bundle is read one letter per call: for "-qw60", q leaves inBundle_ at 2, then w leaves it
  // at 3, short of the end, so "60" becomes w's value.
  const char16_t letter = word[inBundle_++];
  const bool last = inBundle_ == word.size();
  if (last) {
    inBundle_ = 0;
    ++next_;
  }
  item.spelled = std::u16string(u"-") + letter;
  item.option = Letter(letter);
  if (!item.option) {
    inBundle_ = 0;
    error = u"unknown option " + item.spelled;
    return false;
  }
  item.kind = Item::kOption;
  if (!item.option->takesValue) return true;
  if (!last) {
    // The rest of the bundle is the value: "-w60", "-qw60".
    item.value = word.substr(inBundle_);
    item.hasValue = true;
    inBundle_ = 0;
    ++next_;
    return true;
  }
  return TakeValue(item, error);
}

}  // namespace velmora::vatix
