#include "parsing/parse_args.h"

#include <algorithm>

#include "platform/char_class.h"
#include "report/error_prefix.h"

namespace velmora::vatix {

ArgTableType ArgTable;

namespace {

// The state of one parse. The current token is tokens[index]; once all
// kMaxTokens are held there is no current token and characters are dropped.
class Tokenizer {
 public:
  explicit Tokenizer(int flags) : flags_(flags) {}

  int Parse(const char16_t* text) {
    for (const char16_t* p = text;; ++p) {
      if (!Take(*p)) return -1;
      if (*p == 0) break;
    }
    TrimTrailingWhiteSpace();
    ArgTable.count = index_;
    return index_;
  }

  // How many slots of the table this parse may have written, failed or not.
  int SlotsWritten() const { return index_ < kMaxTokens ? index_ + 1 : kMaxTokens; }

 private:
  // Passes one character through the tests in order. False on overflow.
  bool Take(char16_t c) {
    if (c == u'"') {
      quoting_ = !quoting_;
      if (!(quoting_ && (flags_ & kQuoteAfterSwitchIsColon) && Length() == 2 &&
            Current()[0] == u'/' && IsAlpha(Current()[1]))) {
        return true;
      }
      c = u':';
    }
    if (IsSpace(c) && Length() == 0) return true;
    if (Length() == 0 && c != u'/' && (flags_ & kWhiteSpaceUntilText) &&
        (flags_ & kSplitOnWhiteSpace)) {
      flags_ &= ~kSplitOnWhiteSpace;
    }
    if (!quoting_) {
      if ((flags_ & kEqualsSeparates) && IsSpace(c) && Length() == 1 && Current()[0] == u'=' &&
          index_ > 0) {
        return true;
      }
      if (IsSpace(c) && (flags_ & kSplitOnWhiteSpace)) {
        EndToken();
        return true;
      }
      if (c == u',' && (flags_ & kSplitOnComma)) {
        EndToken();
        return true;
      }
      if (c == u'/' && (flags_ & kSplitSwitches) && Length() >= 2 && Current()[0] == u'/') {
        EndToken();
        return Store(c);
      }
      if (c == u'=' && (flags_ & kEqualsSeparates)) {
        const bool splits = !equalsSeen_ && Length() >= 1;
        equalsSeen_ = true;
        flags_ &= ~kSplitOnWhiteSpace;
        if (splits) EndToken();
        return Store(c);
      }
    }
    if (c == 0) {
      if (Length() > 0) ++index_;
      return true;
    }
    return Store(c);
  }

  bool Store(char16_t c) {
    if (used_ >= MAX_ARG_LEN - 1) {
      ReportError(u"Buffer overflow: b = %d, MAX_ARG_LEN = %d \r\n", used_, MAX_ARG_LEN);
      return false;
    }
    if (index_ >= kMaxTokens) return true;
    if (Length() == 0) ArgTable.tokens[index_] = ArgTable.text + used_;
    ArgTable.text[used_] = (flags_ & kUpperCase) ? ToUpperAscii(c) : c;
    ArgTable.text[used_ + 1] = 0;
    ++used_;
    ++ArgTable.lengths[index_];
    return true;
  }

  // A token end with every token slot taken is dropped, and one with every
  // buffer position taken takes none: the table and the buffer stay within
  // their bounds, and a full buffer still overflows at the next character.
  void EndToken() {
    if (index_ >= kMaxTokens) return;
    if (used_ < MAX_ARG_LEN) ++used_;
    ++index_;
  }

  void TrimTrailingWhiteSpace() {
    for (int k = 0; k < index_; ++k) {
      while (ArgTable.lengths[k] > 0 && IsSpace(ArgTable.tokens[k][ArgTable.lengths[k] - 1])) {
        ArgTable.tokens[k][--ArgTable.lengths[k]] = 0;
      }
    }
  }

  int Length() const { return index_ < kMaxTokens ? ArgTable.lengths[index_] : 0; }
  const char16_t* Current() const { return ArgTable.tokens[index_]; }

  int flags_;
  int index_ = 0;
  int used_ = 0;
  bool quoting_ = false;
  bool equalsSeen_ = false;
};

// The slots the last parse may have written; the others are still clear
// from the start, and clearing all of them would fault in every page of the
// table at each parse.
int slotsInUse = 0;

}  // namespace

int ParseArgs(const char16_t* text, int flags) {
  if (!text) return -1;
  ArgTable.count = 0;
  std::fill_n(ArgTable.lengths, slotsInUse, 0);
  std::fill_n(ArgTable.tokens, slotsInUse, nullptr);
  if (!(flags & (kSplitOnWhiteSpace | kSplitOnComma))) flags |= kSplitOnWhiteSpace;
  Tokenizer tokenizer(flags);
  const int count = tokenizer.Parse(text);
  slotsInUse = tokenizer.SlotsWritten();
  return count;
}

}  // namespace velmora::vatix
