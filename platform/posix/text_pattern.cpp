#include "platform/text_pattern.h"

#include <locale.h>
#include <regex.h>

#include <string>

#include "platform/utf.h"

namespace velmora::vatix {

namespace {

// The UTF-8 locale, made once for the run: glibc reads its files from disk
// at every newlocale, which cost more than the match of a saying.
locale_t Utf8() {
  static const struct Holder {
    locale_t locale = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(0));
    ~Holder() {
      if (locale) freelocale(locale);
    }
  } holder;
  return holder.locale;
}

// The matcher reads its text as UTF-8 whatever the user's locale, so that
// "." is one character and letter case folds beyond ASCII.
class Utf8Locale {
 public:
  Utf8Locale() {
    if (Utf8()) before_ = uselocale(Utf8());
  }
  ~Utf8Locale() {
    if (before_) uselocale(before_);
  }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

 private:
  locale_t before_ = locale_t(0);
};

}  // namespace

struct TextPattern::Compiled {
  regex_t regex;
  bool made = false;
  ~Compiled() {
    if (made) regfree(&regex);
  }
};

TextPattern::TextPattern() = default;
TextPattern::~TextPattern() = default;

bool TextPattern::Compile(std::u16string_view pattern, bool ignoreCase, std::u16string& error) {
  compiled_.reset();
  const Utf8Locale utf8;
  auto compiled = std::make_unique<Compiled>();
  const int flags = REG_EXTENDED | REG_NOSUB | (ignoreCase ? REG_ICASE : 0);
  const int status = regcomp(&compiled->regex, ToUtf8(pattern).c_str(), flags);
  if (status != 0) {
    char reason[256];
    regerror(status, &compiled->regex, reason, sizeof reason);
    error = FromUtf8(reason);
    return false;
  }
  compiled->made = true;
  compiled_ = std::move(compiled);
  return true;
}

bool TextPattern::Matches(std::u16string_view line) const {
  if (!compiled_) return false;
  const Utf8Locale utf8;
  return regexec(&compiled_->regex, ToUtf8(line).c_str(), 0, nullptr, 0) == 0;
}

}  // namespace velmora::vatix
