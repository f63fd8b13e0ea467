// Reading a command line as GNU getopt_long does: "-x", letters bundled
// ("-qH", "-w60", "-qw 60"), "--name", "--name=VALUE" and "--name VALUE",
// long names shortened while they stay unambiguous, options anywhere
// among the other words, and "--" ending the options.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::vatix {

struct GnuOption {
  int id;                    // the caller's, to tell what the option does
  char16_t letter;           // 0: none
  std::u16string_view name;  // without "--"; empty: none
  bool takesValue;
  std::u16string_view valueIs = u"a value";  // for "option -c needs a line"
  // Without takesValue, a value only after "=" ("--history=FILE"), as for
  // an optional argument of getopt_long.
  bool valueAfterEquals = false;
};

class GnuOptionReader {
 public:
  struct Item {
    enum Kind { kOption, kWord, kEnd } kind;
    const GnuOption* option;  // for kOption
    std::u16string value;     // the option's value, or the word
    std::u16string spelled;   // the option as written: "-w", "--width"
    bool hasValue = false;    // for kOption: a value was given, if only ""
  };

  GnuOptionReader(std::span<const GnuOption> options, const std::vector<std::u16string>& words);

  // The next option or other word; kEnd after the last word or at "--".
  // False, with a message in error, for an unknown or ambiguous option,
  // a missing value or a value given to an option that takes none.
  bool Next(Item& item, std::u16string& error);

  // The words not yet read, those after "--" included.
  std::span<const std::u16string> Rest() const;

 private:
  const GnuOption* Letter(char16_t letter) const;
  bool Long(std::u16string_view word, Item& item, std::u16string& error);
  bool TakeValue(Item& item, std::u16string& error);

  std::span<const GnuOption> options_;
  const std::vector<std::u16string>& words_;
  size_t next_ = 0;      // the next word to read
  size_t inBundle_ = 0;  // position in a bundle of letters, 0 when none
};

}  // namespace velmora::vatix
