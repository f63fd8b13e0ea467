// Sayings files made from fortune collections, one saying at a time, so
// that a collection of any size converts in the same small memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::vatix {

// What the converter cannot carry over as it stands.
enum class FortuneProblem {
  // The first saying of the collection that is not UTF-8; it and every
  // later one that is not are read as Windows-1252.
  kNotUtf8,
  // A saying longer than a picked line can be, or longer once shown (its
  // line breaks and a set-off attribution take more room), left out.
  kTooLong,
  // A saying that holds a character a sayings file reads as a mark (the
  // section sign, the pilcrow), which no spelling can escape: left out.
  kHoldsMark,
};

// Turns a fortune collection into the lines of a sayings file. Sayings of
// several lines are separated by lines that hold "%"; each becomes one
// line, its line breaks written as the line-break mark, and a last line
// "-- Name" (or "— Name", after any blanks), with the indented lines that
// may follow it, becomes the attribution after the attribution mark. Blank
// lines around a saying are dropped, and so are sayings of nothing but
// blanks.
//
// A UTF-8 byte-order mark at the start is skipped. Lines end in LF or
// CR LF, or in CR in a collection whose first 64 KiB hold a CR and no LF. Inside a saying, tabs
// become spaces up to fortune's stops every 8 columns; a backspace lets the next character take the
// place of the one before, as on fortune's terminal; other control characters become their visible
// pictures (U+2400 to U+2421, U+FFFD for C1), so that the written line reads back as it was
// written.
class FortuneConverter {
 public:
  using SayingSink = std::function<void(std::u16string_view saying)>;
  // line: the collection's line, counted from 1, on which the saying starts.
  using ProblemSink = std::function<void(FortuneProblem problem, uint64_t line)>;

  FortuneConverter(SayingSink sayings, ProblemSink problems)
      : sayings_(std::move(sayings)), problems_(std::move(problems)) {}

  // The collection's next bytes, in pieces of any size.
  void Take(std::string_view bytes);
  // The end of the collection: its last saying goes out.
  void Finish();

 private:
  enum class LineEnds { kUndecided, kLf, kCr };

  // Takes the first bytes, the line ends decided.
  void TakeUndecided();
  void TakeLines(std::string_view bytes);
  void AddToLine(std::string_view bytes);
  void EndLine();
  void EndSaying();
  void ClearSaying();

  SayingSink sayings_;
  ProblemSink problems_;
  LineEnds lineEnds_ = LineEnds::kUndecided;
  std::string undecided_;     // the first bytes, until they show the line ends
  bool afterCr_ = false;      // with CR line ends: the last byte was a CR
  std::string line_;          // the bytes of the line so far
  std::string saying_;        // the saying's lines so far, each ended by LF
  uint64_t blankLines_ = 0;   // blank lines after the saying's last line so far
  bool lineTooLong_ = false;  // bytes of the line were dropped
  bool tooLong_ = false;      // bytes of the saying were dropped
  uint64_t lineNumber_ = 0;   // lines ended so far
  uint64_t sayingLine_ = 0;   // where the saying so far starts; 0 between sayings
  bool codePage_ = false;     // a saying has been read as Windows-1252
};

}  // namespace velmora::vatix
